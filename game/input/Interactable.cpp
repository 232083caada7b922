/*
 * Supplies the defaults shared by movable obstacles: axis lookup, empty drag hooks and the events
 * around them. FirstClick and Release are the entry points; they call the virtual hook, then raise
 * the event. Derived classes override the hooks and use AxisVector and IsOwn for their motion.
 */
#include "game/input/Interactable.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/tube/World.h"

void Interactable::Reflect(engine::FieldVisitor& v) {
    v.Field("Rigidbody", Rigidbody);
    v.Field("ObstaclesLayerMask", ObstaclesLayerMask.value);
    v.Field("Axis", Axis);
    v.Field("UseWorldAxis", UseWorldAxis);
}

void Interactable::SetUp(engine::Rigidbody* body, engine::LayerMask obstacles, Axes axis, bool useWorldAxis) {
    Rigidbody.Reset(body);
    ObstaclesLayerMask = obstacles;
    Axis = axis;
    UseWorldAxis = useWorldAxis;
}

engine::Vector3 Interactable::InteractionAxisVector() const { return World::Forward(); }

engine::Vector3 Interactable::LocalAxisVector() const {
    switch (Axis) {
        case Axes::X: return transform()->right();
        case Axes::Y: return transform()->up();
        case Axes::Z: return transform()->forward();
    }
    return transform()->right();
}

// With UseWorldAxis off this goes through the virtual LocalAxisVector, so a derived class can take
// the axis from another transform.
engine::Vector3 Interactable::AxisVector() const {
    if (!UseWorldAxis) return LocalAxisVector();
    switch (Axis) {
        case Axes::X: return World::Right();
        case Axes::Y: return World::Up();
        case Axes::Z: return World::Forward();
    }
    return World::Right();
}

void Interactable::OnFirstClick(const engine::Vector3&) {}
void Interactable::OnDragged(const engine::Vector3&) {}
void Interactable::OnReleased() {}

// The hook runs before the event, so listeners find the obstacle already prepared for the drag.
void Interactable::FirstClick(const engine::Vector3& point) {
    OnFirstClick(point);
    Grabbed.Raise(this);
}

void Interactable::Release() {
    OnReleased();
    Released.Raise(this);
}

// A null collider counts as foreign.
bool Interactable::IsOwn(const engine::Collider* collider) const {
    return collider && collider->transform()->IsChildOf(transform());
}
