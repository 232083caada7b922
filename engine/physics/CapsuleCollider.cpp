/*
 * Turns radius, height and axis into a world-space capsule, expressed as two segment ends and a
 * radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/base/FieldVisitor.h"
#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) return;
    direction_ = axis;
    ShapeChanged();
}

Shape CapsuleCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    Vector3 s = glm::abs(t->lossyScale());
    int a1 = (direction_ + 1) % 3, a2 = (direction_ + 2) % 3;
    // A capsule has a single radius, so the larger of the two cross-axis scales wins; for
    // direction 1 those are axes 2 and 0.
    float radius = radius_ * std::max(s[a1], s[a2]);
    // Height 2 and radius 0.5 at unit scale give 2 * 0.5 - 0.5 = 0.5 from centre to segment end.
    // Heights below the diameter clamp to 0, leaving a sphere.
    float half = std::max(height_ * s[direction_] * 0.5f - radius, 0.0f);
    Vector3 localAxis(0.0f);
    localAxis[direction_] = 1.0f;
    Vector3 axis = t->rotation() * localAxis;
    Vector3 c = t->TransformPoint(center());
    return Shape::Capsule(c - axis * half, c + axis * half, radius);
}

TUBULA_REGISTER_COMPONENT(CapsuleCollider)


void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

}  // namespace engine
