/*
 * Builds world-space boxes, spheres and capsules and answers bounds, containment and closest-point
 * queries on them. The factories force sizes to be non-negative and box axes to be unit length,
 * and the queries rely on both without checking again. The two free functions at the end also
 * serve the contact and raycast code.
 */
#include "engine/physics/Shape.h"

#include <algorithm>

namespace engine {

Shape Shape::Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    Shape s;
    s.type = ShapeType::Box;
    s.center = center;
    // The later dot products against the axes measure true distances only if the axes are unit
    // length, so a scaled quaternion is normalized first.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    // A negative half extent would reverse the clamp range in ClosestPointOnBox.
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Shape Shape::Sphere(const glm::vec3& center, float radius) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = std::max(radius, 0.0f);
    return s;
}

Shape Shape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::max(radius, 0.0f);
    return s;
}

Bounds Shape::ComputeBounds() const {
    switch (type) {
        case ShapeType::Box: {
            // Extent along each world axis = sum of |axis component| * half extent.
            glm::vec3 e = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                          glm::abs(axes[2]) * halfExtents.z;
            // A box with half extents 1, 1, 1 turned 45 degrees about z reaches 0.707 + 0.707 =
            // 1.414 along world x.
            return Bounds::FromCenterExtents(center, e);
        }
        case ShapeType::Sphere:
            return Bounds::FromCenterExtents(center, glm::vec3(radius));
        case ShapeType::Capsule:
            return {glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius)};
    }
    return {};
}

bool Shape::Contains(const glm::vec3& p) const {
    switch (type) {
        case ShapeType::Box: {
            glm::vec3 d = p - center;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(glm::dot(d, axes[i])) > halfExtents[i]) return false;
            }
            return true;
        }
        case ShapeType::Sphere: {
            glm::vec3 d = p - center;
            return glm::dot(d, d) <= radius * radius;
        }
        case ShapeType::Capsule: {
            glm::vec3 d = p - ClosestPointOnSegment(p, p0, p1);
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Equal ends would divide by zero; returning a makes such a capsule behave as a sphere.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestPointOnBox(const Shape& box, const glm::vec3& p) {
    glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        // For a point inside the box no clamp takes effect, so the result is the point itself, up
        // to rounding.
        float dist = std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        q += box.axes[i] * dist;
    }
    return q;
}

}  // namespace engine
