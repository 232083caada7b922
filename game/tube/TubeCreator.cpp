/*
 * Lays out the starting body from the tail towards the head. Each segment is made by the segment
 * creator, placed one spacing further along the forward direction and linked to the one made
 * before it. If a segment cannot be made, the loop ends and those already made are returned.
 */
#include "game/tube/TubeCreator.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"

std::vector<TubeSegment*> TubeCreator::CreateTube(engine::Transform* parent) {
    std::vector<TubeSegment*> segments;
    if (!_segmentCreator) {
        engine::LogError("TubeCreator '", gameObject()->name(), "': no _segmentCreator is set; no segments made");
        return segments;
    }
    // The body is steered from its second segment while nothing is stretched yet.
    if (_tubeLength < 2)
        engine::LogError("TubeCreator '", gameObject()->name(), "': _tubeLength is ", _tubeLength,
                         "; a tube needs at least 2 segments");
    engine::Vector3 p = transform()->position();
    const engine::Vector3 forward = transform()->forward();
    TubeSegment* previous = nullptr;
    for (int n = _tubeLength; n >= 1; --n) {
        // The last _strechedSegments - 1 segments made start out spaced as stretched.
        const float spacing = n < _strechedSegments ? _segmentStrechedOffset : _segmentCompressedOffset;
        p += forward * spacing;
        TubeSegment* segment = _segmentCreator->CreateOne();
        if (!segment) break;  // the template failed to build; already reported
        segment->transform()->SetParent(parent);
        segment->transform()->SetPositionAndRotation(p, parent ? parent->rotation() : engine::math::Identity);
        segment->SetPrevious(previous);
        if (previous) previous->SetNext(segment);
        // Inserted at the front because the last segment made is the one next to the head.
        // Previous therefore leads towards the tail and Next towards the head.
        segments.insert(segments.begin(), segment);
        previous = segment;
    }
    return segments;
}

void TubeCreator::Reflect(engine::FieldVisitor& v) {
    v.Field("_segmentCreator", _segmentCreator);
    v.Field("_tubeLength", _tubeLength);
    // Each bound is checked after its Field call, so the check sees the value just read.
    engine::JsonFieldReader::CheckBound(v, "_tubeLength", _tubeLength, 0, MaxTubeLength);
    v.Field("_strechedSegments", _strechedSegments);
    engine::JsonFieldReader::CheckBound(v, "_strechedSegments", _strechedSegments, 0, MaxTubeLength);
    v.Field("_segmentStrechedOffset", _segmentStrechedOffset);
    v.Field("_segmentCompressedOffset", _segmentCompressedOffset);
}

TUBULA_REGISTER_COMPONENT(TubeCreator)
