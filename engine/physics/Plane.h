#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ray.h"

namespace engine {

// The plane dot(normal, p) + distance = 0 with a unit normal.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);

    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

    // Where the ray meets the plane. True for a meeting ahead of the origin; `enter` is the
    // distance along the ray, negative when the plane lies behind, 0 when they are parallel.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
