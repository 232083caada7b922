/*
 * Connects a collider component to the PhysicsWorld: enabling registers it, disabling or
 * destroying unregisters it, and shape changes in between mark it dirty. While world_ is null,
 * setters just store the value. Bounds and single-collider rays bypass the world and compute the
 * shape from the current transform.
 */
#include "engine/physics/Collider.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::SetCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
    // If the body found is inactive the result is null; the search does not go on to bodies
    // further up.
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

Bounds Collider::bounds() const { return ComputeWorldShape().ComputeBounds(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    ShapeRayHit h;
    // The negated comparison rejects NaN as well as negative distances. On a miss, hit is left
    // untouched.
    if (!(maxDistance >= 0.0f) || !RaycastShape(ComputeWorldShape(), ray, maxDistance, h)) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::ShapeChanged() {
    if (world_) world_->MarkDirty(this);
}


void Collider::Reflect(FieldVisitor& v) {
    v.Field("center", center_);
    v.Field("isTrigger", isTrigger_);
}

}  // namespace engine
