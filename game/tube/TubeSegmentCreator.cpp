/*
 * Builds body segments one at a time from a template, giving each the skin's material for a
 * running index. Init must come before CreateOne, which returns null when it cannot deliver a
 * usable segment.
 */
#include "game/tube/TubeSegmentCreator.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSkin.h"

// A null skin throws before any member changes, so an earlier setup survives. Success restarts the
// pattern at index 0.
void TubeSegmentCreator::Init(Tube* tube, std::shared_ptr<TubeSkin> skin, TubeColors color) {
    if (!skin) throw engine::ArgumentNullException("skin");
    _index = 0;
    _tube.Reset(tube);
    _skin = std::move(skin);
    _color = color;
}

TubeSegment* TubeSegmentCreator::CreateOne() {
    if (!_skin || !_tube) {
        engine::LogError("TubeSegmentCreator: CreateOne before Init; no segment made");
        return nullptr;
    }
    // Asked before the segment exists, so a pattern that cannot serve (it throws for "index")
    // leaves no stray segment at the scene root.
    engine::MaterialPtr material = _skin->GetMaterial(*_tube, _index, _color);
    TubeSegment* segment = engine::Instantiate<TubeSegment>(_segmentTemplate);
    if (!segment) {
        engine::LogError("TubeSegmentCreator: the segment template did not build a TubeSegment");
        return nullptr;
    }
    // TubeSegment reads and places its bones without null checks, so an incomplete one is
    // destroyed here instead of being handed out.
    if (!segment->EnterBone() || !segment->MiddleBone() || !segment->ExitBone()) {
        engine::LogError("TubeSegmentCreator: the segment template does not name its _enter, _middle and _exit bones");
        engine::Object::DestroyImmediate(segment->gameObject());
        return nullptr;
    }
    segment->Init(std::move(material));
    // Advances only after a segment was made, so a failed attempt does not skip a material. Three
    // materials give indices 0, 1, 2, 0.
    _index = (_index + 1) % static_cast<int>(_skin->Materials().size());
    segment->SetParent(_tube.Get());
    // Raised last, so listeners receive a segment that already has its material and parent.
    CreatedSegment.Raise(segment);
    return segment;
}

void TubeSegmentCreator::SetSegmentTemplate(std::shared_ptr<engine::Prefab> segmentTemplate) {
    _segmentTemplate = std::move(segmentTemplate);
}

void TubeSegmentCreator::Reflect(engine::FieldVisitor& v) {
    v.Field("_segmentTemplate", _segmentTemplate);
}

TUBULA_REGISTER_COMPONENT(TubeSegmentCreator)
