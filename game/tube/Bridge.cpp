/*
 * Reacts to heads entering and leaving the two end waypoints, keeping one claiming head per end.
 * An entry that wins a claim starts a forced move and folds the hat; an exit either releases the
 * claim or unfolds the hat, depending on whether the end's box is empty. Awake makes the
 * subscriptions, so the waypoints must be set before it runs.
 */
#include "game/tube/Bridge.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/tube/BridgeWaypoint.h"
#include "game/tube/FoldableHat.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"

TUBULA_REGISTER_COMPONENT(Bridge)

namespace {

// The hat a head wears: a FoldableHat anywhere under the head (it sits on the hat mount), or
// none.
FoldableHat* HatOf(TubeHead* head) {
    if (!head) return nullptr;
    for (engine::Component* c : head->gameObject()->GetComponentsInChildren<engine::Component>())
        if (auto* hat = dynamic_cast<FoldableHat*>(c)) return hat;
    return nullptr;
}

}  // namespace

void Bridge::Reflect(engine::FieldVisitor& v) {
    v.Field("_firstWaypoint", _firstWaypoint);
    v.Field("_secondWaypoint", _secondWaypoint);
}

void Bridge::SetWaypoints(BridgeWaypoint* first, BridgeWaypoint* second) {
    _firstWaypoint.Reset(first);
    _secondWaypoint.Reset(second);
}

void Bridge::Awake() {
    if (BridgeWaypoint* first = _firstWaypoint.Get()) {
        // The handlers capture this, so their handles are kept as members and reset in OnDestroy.
        _firstEntered = first->TriggerEntered.Add([this](TubeHead* h) { OnFirstWaypointEntered(h); });
        _firstExited = first->TriggerExited.Add([this](TubeHead* h) { OnFirstWaypointExited(h); });
    }
    if (BridgeWaypoint* second = _secondWaypoint.Get()) {
        _secondEntered = second->TriggerEntered.Add([this](TubeHead* h) { OnSecondWaypointEntered(h); });
        _secondExited = second->TriggerExited.Add([this](TubeHead* h) { OnSecondWaypointExited(h); });
    }
}

void Bridge::OnDestroy() {
    _firstEntered.Reset();
    _firstExited.Reset();
    _secondEntered.Reset();
    _secondExited.Reset();
}

void Bridge::FoldHat(TubeHead* head) {
    if (FoldableHat* hat = HatOf(head)) hat->Fold();
}

void Bridge::UnfoldHat(TubeHead* head) {
    if (FoldableHat* hat = HatOf(head)) hat->Unfold();
}

void Bridge::DrawOnto(TubeHead* head, BridgeWaypoint* end) {
    // The claim holds even when the move is refused (the tube is already being moved by
    // force): the end stays taken until the head leaves it with the end's box empty.
    Tube* tube = head->Parent();
    if (TubeMovement* movement = tube ? tube->Movement() : nullptr)
        if (end) movement->MoveToWaypoint(end->Waypoint(), nullptr);
    FoldHat(head);
}

void Bridge::OnFirstWaypointEntered(TubeHead* head) {
    if (!head) return;
    // A head that claimed the second end and arrives here after crossing finds that claim set, so
    // it is not drawn back in.
    if (!_firstWaypointHead && !_secondWaypointHead) {
        _firstWaypointHead.Reset(head);
        DrawOnto(head, _firstWaypoint.Get());
    }
}

void Bridge::OnSecondWaypointEntered(TubeHead* head) {
    if (!head) return;
    // The first end may be held by another head, but not by this one: a head that came over from
    // there passes without a claim.
    if (!_secondWaypointHead && _firstWaypointHead.Get() != head) {
        _secondWaypointHead.Reset(head);
        DrawOnto(head, _secondWaypoint.Get());
    } else if (_secondWaypointHead.Get() == head) {
        // The claiming head has come back into its own end, so its hat folds again without another
        // forced move.
        FoldHat(head);
    }
}

void Bridge::OnFirstWaypointExited(TubeHead* head) {
    if (!head) return;
    BridgeWaypoint* first = _firstWaypoint.Get();
    const bool empty = first && first->IsEmpty();
    // An empty box means the tube has withdrawn from this end, so the claim is released. If the
    // head has gone forward onto the deck, its body still fills the box and the claim stays.
    if (_firstWaypointHead.Get() == head && empty) {
        _firstWaypointHead.Reset();
    } else if (_secondWaypointHead.Get() == head && !empty) {
        UnfoldHat(head);
    }
}

void Bridge::OnSecondWaypointExited(TubeHead* head) {
    if (!head) return;
    BridgeWaypoint* second = _secondWaypoint.Get();
    const bool empty = second && second->IsEmpty();
    // Mirrors the first end: an empty box releases this end's claim, and an occupied one unfolds
    // the hat of a head that claimed the first end.
    if (_secondWaypointHead.Get() == head && empty) {
        _secondWaypointHead.Reset();
    } else if (_firstWaypointHead.Get() == head && !empty) {
        UnfoldHat(head);
    }
}
