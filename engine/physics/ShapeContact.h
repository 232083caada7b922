#pragma once

#include "engine/physics/Shape.h"

namespace engine {

// Shapes closer than this count as touching, so resting contacts and shared edges report.
inline constexpr float kContactSlop = 1e-4f;

struct ShapeContact {
    glm::vec3 point{0.0f};   // a representative point of the touching region
    glm::vec3 normal{0.0f};  // unit, from b toward a: the direction that pushes a out of b
    float depth = 0.0f;      // penetration along the normal (0 when just touching)
};

// True when a and b overlap or touch; fills the contact.
bool ContactShapes(const Shape& a, const Shape& b, ShapeContact& contact);

}  // namespace engine
