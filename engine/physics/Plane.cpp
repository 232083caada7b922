/*
 * Builds planes from a normalised normal and intersects rays with them.
 */
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

// `normal` is declared before `distance`, so the distance already uses the unit normal.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(math::Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(math::Normalized(inNormal)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    float dist = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // For normal (0,1,0) and distance -2, a ray from y = 5 pointing down has along -1, dist -3 and
    // enter 3.
    enter = dist / along;
    return enter > 0.0f;
}

}  // namespace engine
