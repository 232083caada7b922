#pragma once
// Builds a tube's starting body: a pile of segments along the creator's forward, the last
// few optionally spaced as stretched.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TubeSegment;
class TubeSegmentCreator;
namespace engine {
class Transform;
}

class TubeCreator : public engine::Component {
public:
    // Content may ask for no longer tube than this (every segment is an object with a
    // skinned mesh and a collider).
    static constexpr int MaxTubeLength = 200;

    // The new segments, item 0 next to the head, the tail last.
    std::vector<TubeSegment*> CreateTube(engine::Transform* parent);

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<TubeSegmentCreator> _segmentCreator;
    int _tubeLength = 4;
    int _strechedSegments = 1;
    float _segmentStrechedOffset = 1.125f;
    float _segmentCompressedOffset = 0.1f;
};
