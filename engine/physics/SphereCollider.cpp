/*
 * Keeps a sphere collider's radius non-negative and derives its world-space sphere from the
 * transform.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/base/FieldVisitor.h"
#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

Shape SphereCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    // Mirrored scales count by size: scale (1, -3, 2) with radius 0.5 gives a world radius of 1.5.
    Vector3 s = glm::abs(t->lossyScale());
    return Shape::Sphere(t->TransformPoint(center()), radius_ * std::max({s.x, s.y, s.z}));
}

TUBULA_REGISTER_COMPONENT(SphereCollider)


void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
}

}  // namespace engine
