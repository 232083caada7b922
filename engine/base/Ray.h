#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line: origin plus a unit direction. The constructor normalises the direction so
// that ray-cast distances are always in world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalised(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalised(const glm::vec3& d) {
        float len2 = glm::dot(d, d);
        return len2 > 0.0f ? d / glm::sqrt(len2) : glm::vec3(0.0f);
    }
};

}  // namespace engine
