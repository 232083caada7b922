/*
 * Swaps a segment's material for the highlight one, then starts a coroutine that puts the standard
 * one back once the caller's condition holds.
 */
#include "game/tube/TubeSegmentHighlighter.h"

#include "engine/base/Exceptions.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(TubeSegmentHighlighter)

void TubeSegmentHighlighter::Reflect(engine::FieldVisitor& v) { v.Field("_highlightMaterial", _highlightMaterialAsset); }

void TubeSegmentHighlighter::Awake() {
    // A material set from code before this runs wins over the asset's.
    if (_highlightMaterialAsset && !_highlightMaterial) _highlightMaterial = _highlightMaterialAsset->material();
}

void TubeSegmentHighlighter::Highlight(TubeSegment* target, std::function<bool()> untilDelegate) {
    if (!target) throw engine::ArgumentNullException("target");
    target->SetMaterial(_highlightMaterial);
    // The lambda captures nothing: its state travels as parameters, which the coroutine frame
    // keeps, while captures would die with the temporary closure.
    StartCoroutine([](engine::Ref<TubeSegment> segment, std::function<bool()> until) -> engine::Coroutine {
        co_await engine::WaitUntil{[&until] { return !until || until(); }};
        if (TubeSegment* s = segment.Get()) s->SetMaterialToStandart();
    }(engine::Ref<TubeSegment>(target), std::move(untilDelegate)));
}
