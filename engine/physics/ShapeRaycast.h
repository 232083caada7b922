#pragma once

#include "engine/base/Ray.h"
#include "engine/physics/Shape.h"

namespace engine {

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // outward surface normal at the entry point
};

// Nearest entry of the ray into the shape within [0, maxDistance].
// A ray whose origin lies strictly inside the shape does not hit it: a body casting from its
// own centre (a dragged block probing for walls) must not see itself. An origin exactly on
// the surface that points inwards hits at distance 0.
bool RaycastShape(const Shape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit);

}  // namespace engine
