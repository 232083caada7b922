#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

// A body that makes its colliders (on this object and its children) take part in contact
// events. No gravity and no collision response: a non-kinematic body drifts with its
// velocity; MovePosition/MoveRotation are applied by the next physics step.
class Rigidbody : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }

    // The pose is the transform's; setting it teleports at once.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }

    // Requests for the next physics step; a later request replaces an earlier one.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Step(float dt);  // called by the world once per physics step

    bool isKinematic_ = false;
    Vector3 velocity_{0.0f};
    Vector3 targetPosition_{0.0f};
    Quaternion targetRotation_{1, 0, 0, 0};
    bool movePending_ = false;
    bool rotatePending_ = false;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
