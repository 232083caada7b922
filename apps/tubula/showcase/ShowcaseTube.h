#pragma once
// A tube of skinned segments along a path, with a head and eyes, that sways gently so its
// segments visibly bend and stretch with their bones.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace tubula {

class ShowcaseTube : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Points every `step` along the polyline `path` (its first and last point included).

private:
    void Pose(float time);

    std::vector<engine::Vector3> path;  // local points of the centre line, tail to head
    float radius = 0.4f;
    float segmentLength = 0.42f;
    engine::Color color{0.95f, 0.22f, 0.28f, 1};
    float sway = 0.18f;       // sideways wave, in units
    float swaySpeed = 2.0f;   // radians per second

    std::vector<engine::Vector3> rest_;
    std::vector<std::vector<engine::Transform*>> bones_;  // three per segment
    engine::Transform* head_ = nullptr;
};

}  // namespace tubula
