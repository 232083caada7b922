#pragma once

#include "engine/base/Math.h"

namespace engine {

class Collider;

// One point of a contact as seen by the receiving object: the normal points from the other
// collider toward this one (out of the other collider's surface).
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
