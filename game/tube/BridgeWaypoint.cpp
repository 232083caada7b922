/*
 * Turns raw trigger contacts into events that carry a tube head, and answers occupancy with a
 * fresh physics query instead of counting entries and exits. The bridge calls that query from its
 * exit handlers to tell a withdrawn tube from one still lying through the end.
 */
#include "game/tube/BridgeWaypoint.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"

TUBULA_REGISTER_COMPONENT(BridgeWaypoint)

namespace {
// Only a collider whose own object has a TubeHead counts, so other colliders raise no event.
TubeHead* HeadOf(engine::Collider* other) {
    return other ? other->gameObject()->GetComponent<TubeHead>() : nullptr;
}
}  // namespace

TubeWaypoint* BridgeWaypoint::Waypoint() const { return _tubeWaypoint.Get(); }
void BridgeWaypoint::SetWaypoint(TubeWaypoint* waypoint) { _tubeWaypoint.Reset(waypoint); }

void BridgeWaypoint::Reflect(engine::FieldVisitor& v) { v.Field("_tubeWaypoint", _tubeWaypoint); }

bool BridgeWaypoint::IsEmpty() const {
    // Only bodies count: a head's own trigger sphere reaches further than the head and would
    // keep an end claimed after the tube has gone.
    const engine::Transform* t = transform();
    // The query takes half sizes: a local scale of (2, 1, 4) gives (1, 0.5, 2).
    return engine::Physics::OverlapBox(t->position(), t->localScale() * 0.5f, t->rotation(), TubesLayerMask,
                                       engine::QueryTriggerInteraction::Ignore)
        .empty();
}

void BridgeWaypoint::OnTriggerEnter(engine::Collider* other) {
    if (TubeHead* head = HeadOf(other)) TriggerEntered.Raise(head);
}

void BridgeWaypoint::OnTriggerExit(engine::Collider* other) {
    if (TubeHead* head = HeadOf(other)) TriggerExited.Raise(head);
}
