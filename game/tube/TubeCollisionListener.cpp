/*
 * Decides what a head contact does to the tube. Bind subscribes to the tube's relayed head
 * contacts, and OnHeadCollided then tests each one for the tube's own exit, an obstacle layer and
 * a distant body segment. The exit starts the move into it; the other two raise
 * CollidedWithObstacle and compress the tube. StopsHead applies similar tests without acting, and
 * HeadStoppers runs it over what the head overlaps now.
 */
#include "game/tube/TubeCollisionListener.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/tube/LayerMaskExtensions.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeCollisionEvents.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(TubeCollisionListener)

void TubeCollisionListener::Reflect(engine::FieldVisitor& v) {
    v.Field("_tube", _tube);
    v.Field("_obstaclesLayerMask", _obstaclesLayerMask.value);
}

void TubeCollisionListener::Awake() { Bind(_tube.Get()); }

// The old subscription goes first, so binding again never leaves two. A null tube, or one without
// collision events, leaves the listener unbound.
void TubeCollisionListener::Bind(Tube* tube) {
    _connection.Reset();
    _boundTo.Reset();
    _tube.Reset(tube);
    TubeCollisionEvents* events = tube ? tube->Collision() : nullptr;
    if (!events) return;
    _connection = events->HeadCollided.Add([this](const engine::Collision& c) { OnHeadCollided(c); });
    _boundTo.Reset(events);
}

void TubeCollisionListener::OnDestroy() {
    _connection.Reset();
    _boundTo.Reset();
}

void TubeCollisionListener::OnHeadCollided(const engine::Collision& contact) {
    Tube* tube = _tube.Get();
    engine::GameObject* other = contact.gameObject;
    if (!tube || !other) return;

    if (auto* exit = other->GetComponent<TubeExit>(); exit && tube->CheckTubeExitCorrectness(tube, exit))
        tube->Movement()->MoveToExit(exit);

    // With the default mask, 1 << 7 = 128, layer 7 passes because 128 | 128 is still 128, while
    // layer 6 fails because 128 | 64 is 192.
    if (Corvanta::Utils::LayerMaskExtensions::Contains(_obstaclesLayerMask, other->layer())) ObstacleReaction(contact);

    // A body counts only when this tube moved last frame, so a resting head that another tube runs
    // into is not pushed back.
    if (auto* segment = other->GetComponent<TubeSegment>(); segment && IsFarFromHead(segment) && tube->MovedLastFrame())
        ObstacleReaction(contact);
}

// Keep these tests in line with OnHeadCollided. The one difference is that the last-frame movement
// test is left out here.
bool TubeCollisionListener::StopsHead(const engine::GameObject* other) const {
    Tube* tube = _tube.Get();
    if (!tube || !other) return false;
    if (auto* exit = other->GetComponent<TubeExit>(); exit && tube->CheckTubeExitCorrectness(tube, exit)) return true;
    if (Corvanta::Utils::LayerMaskExtensions::Contains(_obstaclesLayerMask, other->layer())) return true;
    auto* segment = other->GetComponent<TubeSegment>();
    return segment && IsFarFromHead(segment);
}

std::vector<const engine::GameObject*> TubeCollisionListener::HeadStoppers() const {
    std::vector<const engine::GameObject*> stoppers;
    Tube* tube = _tube.Get();
    TubeHead* head = tube ? tube->Head() : nullptr;
    if (!head) return stoppers;
    // The head's own solid collider, a sphere in the game's head and a box in simple set-ups.
    const auto ignoreTriggers = engine::QueryTriggerInteraction::Ignore;
    // Stays empty when the head has neither a solid sphere nor a solid box; a trigger sphere is
    // passed over and the box is tried.
    std::vector<engine::Collider*> touched;
    engine::Transform* t = head->transform();
    if (auto* sphere = head->gameObject()->GetComponent<engine::SphereCollider>(); sphere && !sphere->isTrigger())
        touched = engine::Physics::OverlapSphere(t->TransformPoint(sphere->center()), sphere->radius(),
                                                 engine::Physics::AllLayers, ignoreTriggers);
    else if (auto* box = head->gameObject()->GetComponent<engine::BoxCollider>(); box && !box->isTrigger())
        touched = engine::Physics::OverlapBox(t->TransformPoint(box->center()), box->size() * 0.5f, t->rotation(),
                                              engine::Physics::AllLayers, ignoreTriggers);
    for (engine::Collider* collider : touched) {
        const engine::GameObject* other = collider ? collider->gameObject() : nullptr;
        // The query can also return the head's own collider, so the head itself is left out.
        if (other && other != head->gameObject() && StopsHead(other)) stoppers.push_back(other);
    }
    return stoppers;
}

// Needs _tube to be set, which both callers check. Walks five segments from the first through
// Previous: a touched segment among them is near, and one outside them, including another tube's,
// is far. A tube of four segments gets false for every body.
bool TubeCollisionListener::IsFarFromHead(const TubeSegment* touched) const {
    const TubeSegment* current = _tube->FirstSegment();
    bool result = true;
    for (int i = 0; i < ExemptSegments; ++i) {
        // Fewer linked segments than the exempt span: this tube never reacts to bodies.
        if (!current) return false;
        if (current == touched) result = false;
        current = current->Previous();
    }
    return result;
}

void TubeCollisionListener::ObstacleReaction(const engine::Collision& contact) {
    // Listeners hear of the hit before the tube is compressed. The tube reference is read again
    // afterwards, because a handler may have ended it.
    CollidedWithObstacle.Raise(contact);
    if (Tube* tube = _tube.Get()) tube->Movement()->CompressSegments(WaypointsDroppedOnHit, nullptr);
}
