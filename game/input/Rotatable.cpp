/*
 * Turns a bar about a pivot by the angle the pointer travels around it. OnFirstClick stores the
 * pointer's direction from the pivot; each OnDragged measures the angle from the stored direction
 * to the new one, limits it with Clamp, and applies it with Turn as long as CollidesAfterTurn
 * finds no obstacle. Angles are in degrees about AxisVector.
 */
#include "game/input/Rotatable.h"

#include <cmath>

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(Rotatable)

namespace math = engine::math;

void Rotatable::Reflect(engine::FieldVisitor& v) {
    Interactable::Reflect(v);
    v.Field("_pivot", _pivot);
    v.Field("_isClockwise", _isClockwise);
}

void Rotatable::SetPivot(engine::Transform* pivot, bool isClockwise) {
    _pivot.Reset(pivot);
    _isClockwise = isClockwise;
}

// The pivot's up direction at this moment is the zero of CurrentAngle, so SetPivot has to come
// first.
void Rotatable::Awake() {
    if (engine::Transform* pivot = _pivot.Get()) _initialVector = pivot->up();
}

void Rotatable::FixedUpdate() {
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetVelocity(math::Zero);
}

// The pointer's plane lies across the pivot's own axis, whatever UseWorldAxis says.
engine::Vector3 Rotatable::InteractionAxisVector() const { return LocalAxisVector(); }

engine::Vector3 Rotatable::LocalAxisVector() const {
    const engine::Transform* pivot = _pivot.Get() ? _pivot.Get() : transform();
    switch (Axis) {
        case Axes::X: return pivot->right();
        case Axes::Y: return pivot->up();
        case Axes::Z: return pivot->forward();
    }
    return pivot->forward();
}

engine::Vector3 Rotatable::LookVector() const { return _pivot.Get() ? _pivot.Get()->up() : transform()->up(); }

float Rotatable::LookLength() const {
    return Rigidbody.Get() ? Rigidbody.Get()->transform()->localScale().y : 1.0f;
}

// Dropping the part along the axis leaves a direction in the turning plane, so only the angle
// around the pivot counts.
engine::Vector3 Rotatable::ProjectAroundPivot(const engine::Vector3& point) const {
    const engine::Vector3 pivot = _pivot.Get() ? _pivot.Get()->position() : transform()->position();
    return math::ProjectOnPlane(point - pivot, AxisVector());
}

void Rotatable::OnFirstClick(const engine::Vector3& point) { _initialTargetVector = ProjectAroundPivot(point); }

float Rotatable::CurrentAngle() const { return math::SignedAngle(_initialVector, LookVector(), AxisVector()); }

float Rotatable::Clamp(float f) const {
    float c = CurrentAngle();
    if (!_isClockwise) {
        // Brings the signed angle into 0 to 360, so -170 becomes 190. The limits are 0 and 180: at
        // c = 170 a turn of 20 is cut to 10, and at c = 5 a turn of -20 is cut to -5.
        if (c < 0) c += 360;
        if (c + f > 180) return 180 - c;
        if (c + f < 0) return -c;
        return f;
    }
    // The mirrored case counts downwards from 0: at c = -170 a turn of -20 gives g = -190 and is
    // cut to -10.
    if (c > 0) c -= 360;
    const float g = c + f;
    if (g > -270 && g < -180) return -180 - c;
    if (g < -270 || g > 0) return -c;
    return f;
}

// Tests the pose after the turn without moving anything. Without a body or a pivot it reports no
// collision.
bool Rotatable::CollidesAfterTurn(float degrees) const {
    engine::Rigidbody* body = Rigidbody.Get();
    if (!body || !_pivot.Get()) return false;
    const engine::Vector3 axis = AxisVector();
    const engine::Vector3 l = math::AngleAxis(degrees, axis) * LookVector();
    // The bar reaches from the pivot along its look direction, so its centre is half a length out:
    // 2 for a length of 4.
    const engine::Vector3 centre = _pivot.Get()->position() + l * (LookLength() * 0.5f);
    const engine::Vector3 halfExtents = body->transform()->localScale() * 0.5f;
    // The rotation puts the box's y side along the bar, matching LookLength, which is the body's y
    // scale.
    for (engine::Collider* collider : engine::Physics::OverlapBox(centre, halfExtents, math::LookRotation(axis, l),
                                                                  ObstaclesLayerMask.value,
                                                                  engine::QueryTriggerInteraction::Ignore))
        if (!IsOwn(collider)) return true;
    return false;
}

// Moves the position around the pivot and turns the rotation by the same angle. Only this
// transform is set, so the pivot must turn with it for CurrentAngle to follow. The pivot must not
// be null; OnDragged checks that.
void Rotatable::Turn(float degrees) {
    engine::Transform* t = transform();
    const engine::Vector3 pivot = _pivot.Get()->position();
    const engine::Quaternion r = math::AngleAxis(degrees, AxisVector());
    t->SetPositionAndRotation(pivot + r * (t->position() - pivot), r * t->rotation());
}

void Rotatable::OnDragged(const engine::Vector3& point) {
    if (!_pivot.Get()) return;
    const engine::Vector3 target = ProjectAroundPivot(point);
    float a = Clamp(math::SignedAngle(_initialTargetVector, target, AxisVector()));
    // Zero counts as positive. The sign is taken after Clamp but before the obstacle tests, so the
    // event can be raised for a turn that is then blocked.
    const int s = a >= 0 ? 1 : -1;
    if (s != _lastSign) {
        _lastSign = s;
        TurnDirectionChanged.Raise(this);
    }
    // Stored before turning, so degrees refused by Clamp or an obstacle are dropped and not made
    // up by the next drag.
    _initialTargetVector = target;
    // Single degrees first, so a fast drag cannot carry the bar through something thin.
    for (int k = 0; static_cast<float>(k) < std::fabs(a) - 1; ++k) {
        const float step = a > 0 ? 1.0f : -1.0f;
        // Degrees already turned in this drag are kept.
        if (CollidesAfterTurn(step)) return;
        Turn(step);
        a -= step;
    }
    if (CollidesAfterTurn(a)) return;
    Turn(a);
}
