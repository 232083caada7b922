/*
 * Moves an object's transform once per physics step and registers with the PhysicsWorld while
 * enabled. MovePosition and MoveRotation only store a target, which Step applies and clears,
 * whereas SetPosition and SetRotation write to the transform at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const Quaternion& r) { transform()->SetRotation(r); }

void Rigidbody::MovePosition(const Vector3& p) {
    // A second call before the next step replaces the first target.
    targetPosition_ = p;
    movePending_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    targetRotation_ = r;
    rotatePending_ = true;
}

void Rigidbody::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::Step(float dt) {
    Transform* t = transform();
    // A pending move replaces the velocity drift for that step and also works on kinematic bodies.
    // Otherwise velocity (2,0,0) with dt 0.02 shifts the body by 0.04 along x.
    if (movePending_) {
        movePending_ = false;
        t->SetPosition(targetPosition_);
    } else if (!isKinematic_ && velocity_ != Vector3(0.0f)) {
        t->SetPosition(t->position() + velocity_ * dt);
    }
    // Independent of the position branch, so one step can both move and turn the body.
    if (rotatePending_) {
        rotatePending_ = false;
        t->SetRotation(targetRotation_);
    }
}

TUBULA_REGISTER_COMPONENT(Rigidbody)


void Rigidbody::Reflect(FieldVisitor& v) {
    v.Field("isKinematic", isKinematic_);
    v.Field("velocity", velocity_);
}

}  // namespace engine
