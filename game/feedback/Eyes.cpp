/*
 * Moves the two pupils directly by their transforms and leaves lids and rolls to animator
 * parameters. The IsAnimated flag divides the two: while it is set, LookAt leaves the pupils
 * alone. Both this class and the animator's state behaviours write that flag. The animator may be
 * switched off while the eyes rest, so Close, Open and Roll also enable it. A missing animator,
 * lid or pupil is skipped.
 */
#include "game/feedback/Eyes.h"

#include "engine/anim/Animator.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/feedback/EyeAnimationKeywords.h"

TUBULA_REGISTER_COMPONENT(Eyes)

using engine::Vector3;

void Eyes::Init(const engine::Color& color) {
    for (engine::MeshRenderer* lid : {_leftEyeLid.Get(), _rightEyeLid.Get()})
        if (lid) lid->material()->SetColor(color);
    if (auto* a = _animator.Get()) a->SetTrigger(EyeAnimationKeywords::ClosedForced);
}

// Marks the eyes as animated too, so LookAt holds still until the flag is cleared, by Open for
// example.
void Eyes::Close() {
    if (auto* a = _animator.Get()) a->SetBool(EyeAnimationKeywords::IsClosed, true);
    StartAnimation();
}

void Eyes::Open() {
    if (auto* a = _animator.Get()) {
        a->SetBool(EyeAnimationKeywords::IsClosed, false);
        // Shut eyes rest with their animator switched off; it has to run to lift the lids.
        a->SetEnabled(true);
    }
    StopAnimation();
}

// The count is stored before the animator is enabled, so the roll state finds it on entry and
// takes one off.
void Eyes::Roll(int times) {
    if (auto* a = _animator.Get()) a->SetInteger(EyeAnimationKeywords::RollCount, times);
    StartAnimation();
}

void Eyes::StopAnimation() {
    if (auto* a = _animator.Get()) a->SetBool(EyeAnimationKeywords::IsAnimated, false);
}

void Eyes::StartAnimation() {
    if (auto* a = _animator.Get()) {
        a->SetBool(EyeAnimationKeywords::IsAnimated, true);
        a->SetEnabled(true);
    }
}

// Without an animator the answer is false, so the pupils can still be steered.
bool Eyes::IsAnimated() const {
    auto* a = _animator.Get();
    return a && a->GetBool(EyeAnimationKeywords::IsAnimated);
}

bool Eyes::IsClosed() const {
    auto* a = _animator.Get();
    return a && a->GetBool(EyeAnimationKeywords::IsClosed);
}

// Points against the face's forward: a forward of (0, 0, 1) gives (0, 0, -0.1), nearer to a camera
// that looks along +Z.
Vector3 Eyes::Offset() const {
    const Vector3 forward = _inner ? _inner->forward() : engine::math::Forward;
    return forward * -0.1f;
}

void Eyes::MovePupil(engine::Transform* pupil, const engine::Transform* center, const Vector3& position) const {
    if (!pupil || !center) return;
    const Vector3 normal = _inner ? _inner->forward() : engine::math::Forward;
    const Vector3 rest = center->position();
    // Projecting before clamping keeps depth out of the length, so only the sideways part counts.
    // With a radius of 0.1 and a normal along z, a target at (3, 4, 9) from rest gives (0.06,
    // 0.08, 0).
    const Vector3 toTarget = engine::math::ClampMagnitude(engine::math::ProjectOnPlane(position - rest, normal), _innerRadius);
    const Vector3 target = rest + toTarget + Offset();
    const Vector3 from = pupil->position();
    // Each call covers a fraction of what remains: at 0.2 a gap of 0.1 shrinks to 0.08, then to
    // 0.064. The clamp prevents overshooting the target.
    pupil->SetPosition(from + (target - from) * engine::math::Clamp01(_lookSpeed));
}

void Eyes::LookAt(const Vector3& position) {
    if (IsAnimated()) return;
    MovePupil(_leftEye.Get(), _leftEyeCenter.Get(), position);
    MovePupil(_rightEye.Get(), _rightEyeCenter.Get(), position);
}

// Unlike LookAt, this neither eases nor checks the flag, so it places the pupils even during an
// animation.
void Eyes::LookForward() {
    const Vector3 offset = Offset();
    if (_leftEye && _leftEyeCenter) _leftEye->SetPosition(_leftEyeCenter->position() + offset);
    if (_rightEye && _rightEyeCenter) _rightEye->SetPosition(_rightEyeCenter->position() + offset);
}

// When _parent is set it stands in for this object's own transform in all four pose accessors, so
// reads and writes agree.
Vector3 Eyes::Position() const { return _parent ? _parent->position() : transform()->position(); }
void Eyes::SetPosition(const Vector3& position) { (_parent ? _parent.Get() : transform())->SetPosition(position); }
engine::Quaternion Eyes::Rotation() const { return _parent ? _parent->rotation() : transform()->rotation(); }
void Eyes::SetRotation(const engine::Quaternion& rotation) { (_parent ? _parent.Get() : transform())->SetRotation(rotation); }

void Eyes::Reflect(engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_parent", _parent);
    v.Field("_inner", _inner);
    v.Field("_leftEye", _leftEye);
    v.Field("_rightEye", _rightEye);
    v.Field("_leftEyeCenter", _leftEyeCenter);
    v.Field("_rightEyeCenter", _rightEyeCenter);
    v.Field("_leftEyeLid", _leftEyeLid);
    v.Field("_rightEyeLid", _rightEyeLid);
    v.Field("_innerRadius", _innerRadius);
    v.Field("_lookSpeed", _lookSpeed);
}
