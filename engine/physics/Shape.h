#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

// A collider's solid in world space: an oriented box, a sphere, or a capsule (a segment
// swept by a sphere). Plain data so the query loops stay free of virtual calls.
struct Shape {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 center{0.0f};       // box and sphere centre; capsule midpoint
    glm::mat3 axes{1.0f};         // box orientation, columns are its unit local axes
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere and capsule
    glm::vec3 p0{0.0f}, p1{0.0f}; // capsule segment ends

    static Shape Box(const glm::vec3& center, const glm::quat& rotation,
                     const glm::vec3& halfExtents);
    static Shape Sphere(const glm::vec3& center, float radius);
    static Shape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);

    Bounds ComputeBounds() const;
    // True when the point lies inside or on the surface.
    bool Contains(const glm::vec3& p) const;
};

// Closest point on segment [a, b] to p.
glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// Closest point on (or inside) an oriented box to p.
glm::vec3 ClosestPointOnBox(const Shape& box, const glm::vec3& p);

}  // namespace engine
