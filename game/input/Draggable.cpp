#include "game/input/Draggable.h"

#include <limits>

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

TUBULA_REGISTER_COMPONENT(Draggable)

namespace math = engine::math;

void Draggable::Awake() {
    if (engine::Rigidbody* body = Rigidbody.Get()) _halfExtent = 0.5f * body->transform()->localScale().x;
}

void Draggable::FixedUpdate() {
    // Contacts never push the block: only the finger moves it.
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetVelocity(math::Zero);
    // The physics step that follows applies the requested move.
    _hasPendingMove = false;
}

void Draggable::OnFirstClick(const engine::Vector3& point) { _firstPoint = point; }

void Draggable::OnDragged(const engine::Vector3& point) {
    engine::Rigidbody* body = Rigidbody.Get();
    if (!body) return;
    // Frames outnumber physics steps: a drag in a frame without one must start from the move
    // still waiting, or the next request would replace it and the block would lag the finger.
    const engine::Vector3 p0 = _hasPendingMove ? _pendingTarget : body->position();
    const engine::Vector3 d = math::Project(point - _firstPoint, AxisVector());
    // The move is applied by the next physics step (a later request replaces an earlier one),
    // so the distance that counts is the one requested, not the body's pose before the step.
    const engine::Vector3 target = MoveAlong(d);
    const float now = engine::Time::time();
    if (now > _lastAudioTime + AudioInterval && math::Distance(p0, target) > DistanceForAudio) {
        _lastAudioTime = now;
        Slid.Raise(this);
    }
    _firstPoint = point;
}

engine::Vector3 Draggable::MoveAlong(const engine::Vector3& d) {
    engine::Rigidbody* body = Rigidbody.Get();
    const float length = math::Magnitude(d);
    if (length < 1e-6f) return _hasPendingMove ? _pendingTarget : body->position();
    const engine::Vector3 origin = _hasPendingMove ? _pendingTarget : body->position();
    const engine::Vector3 direction = d / length;
    const engine::Ray ray(origin, direction);
    float travel = length;
    // The nearest obstacle that is not the block itself, within the travel plus the block's
    // half length ahead of its centre.
    float nearest = std::numeric_limits<float>::infinity();
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, length + _halfExtent, ObstaclesLayerMask.value,
                                                                     engine::QueryTriggerInteraction::Ignore))
        if (!IsOwn(hit.collider) && hit.distance < nearest) nearest = hit.distance;
    // A block already touching (or, after a bad layout, inside) the obstacle stays put rather
    // than jumping backwards.
    if (nearest < std::numeric_limits<float>::infinity()) travel = std::max(0.0f, nearest - _halfExtent);
    const engine::Vector3 target = origin + direction * travel;
    body->MovePosition(target);
    _pendingTarget = target;
    _hasPendingMove = true;
    return target;
}
