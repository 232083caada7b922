#pragma once
// One pair of cartoon eyes: lids, blinks and rolls come from the animator, the pupils are
// placed every frame towards what the eyes look at, within _innerRadius of their rest points
// and in the face plane (the plane whose normal is _inner's forward).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine

class Eyes : public engine::Component {
public:
    // Tints both lids and shuts the eyes at once.
    void Init(const engine::Color& color);
    void Close();
    void Open();
    void Roll(int times);
    void StopAnimation();

    // Moves each pupil the fraction _lookSpeed of the way to its target; nothing while an
    // animation runs.
    void LookAt(const engine::Vector3& position);
    // Puts each pupil at its rest point at once.
    void LookForward();

    bool IsAnimated() const;
    bool IsClosed() const;

    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
    engine::Quaternion Rotation() const;
    void SetRotation(const engine::Quaternion& rotation);
    // Added to every pupil target: pupils sit 0.1 in front of the whites as the camera sees them.
    engine::Vector3 Offset() const;

    engine::anim::Animator* Animator() const { return _animator.Get(); }
    engine::Transform* LeftPupil() const { return _leftEye.Get(); }
    engine::Transform* RightPupil() const { return _rightEye.Get(); }
    engine::Transform* LeftEyeCenter() const { return _leftEyeCenter.Get(); }
    engine::Transform* RightEyeCenter() const { return _rightEyeCenter.Get(); }
    engine::MeshRenderer* LeftEyeLid() const { return _leftEyeLid.Get(); }
    engine::MeshRenderer* RightEyeLid() const { return _rightEyeLid.Get(); }
    float InnerRadius() const { return _innerRadius; }
    void SetLookSpeed(float speed) { _lookSpeed = speed; }

    void Reflect(engine::FieldVisitor& v) override;

private:
    void StartAnimation();
    void MovePupil(engine::Transform* pupil, const engine::Transform* center, const engine::Vector3& position) const;

    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::Transform> _inner;
    engine::Ref<engine::Transform> _leftEye, _rightEye;
    engine::Ref<engine::Transform> _leftEyeCenter, _rightEyeCenter;
    engine::Ref<engine::MeshRenderer> _leftEyeLid, _rightEyeLid;
    float _innerRadius = 0.1f;
    float _lookSpeed = 0.2f;
};
