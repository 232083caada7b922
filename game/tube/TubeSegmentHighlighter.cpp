#include "game/tube/TubeSegmentHighlighter.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(TubeSegmentHighlighter)

void TubeSegmentHighlighter::Highlight(TubeSegment* target, std::function<bool()> untilDelegate) {
    if (!target) throw engine::ArgumentNullException("target");
    target->SetMaterial(_highlightMaterial);
    StartCoroutine([](engine::Ref<TubeSegment> segment, std::function<bool()> until) -> engine::Coroutine {
        // A named wait: this compiler destroys a braced temporary in a co_await twice.
        engine::WaitUntil wait{[until] { return !until || until(); }};
        co_await wait;
        if (TubeSegment* s = segment.Get()) s->SetMaterialToStandart();
    }(engine::Ref<TubeSegment>(target), std::move(untilDelegate)));
}
