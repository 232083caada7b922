/*
 * Holds the box's size and derives its world-space shape; a changed size is passed on through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& s) {
    const Vector3 size = glm::abs(s);
    if (size == size_) return;  // bodies re-set an unchanged size every frame
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    // Half extents: size 2 under scale -3 gives abs(-6) * 0.5 = 3, so mirrored objects keep
    // positive extents.
    return Shape::Box(t->TransformPoint(center()), t->rotation(), glm::abs(size_ * t->lossyScale()) * 0.5f);
}

TUBULA_REGISTER_COMPONENT(BoxCollider)


void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size_);
}

}  // namespace engine
