/*
 * Supplies the box arithmetic behind broadphase tests: building, measuring, merging, growing and
 * overlap. Nothing here reorders corners, so callers must keep min <= max on each axis; an
 * inverted box contains no point.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box in world space, kept as min/max corners because that is what the
// broadphase compares; centre/extents are derived.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
        return {center - extents, center + extents};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
    // The comparisons are inclusive, so boxes that merely share a face intersect, e.g. x ranges
    // 0..1 and 1..2.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void Encapsulate(const Bounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    // Moves both corners, so each dimension grows by twice the amount.
    void Expand(float amount) {
        min -= glm::vec3(amount);
        max += glm::vec3(amount);
    }
};

}  // namespace engine
