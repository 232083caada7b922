/*
 * Passes the head's contact and trigger events on to this component's own events. The enabled flag
 * is tested when an event arrives, so Disable and Enable take effect at once and keep the
 * subscriptions.
 */
#include "game/tube/TubeCollisionEvents.h"

#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/TubeHead.h"

TUBULA_REGISTER_COMPONENT(TubeCollisionEvents)

void TubeCollisionEvents::Init(const std::vector<TubeSegment*>& segments, TubeHead* head) {
    // Drops the links to an earlier head first; after Init with a null head nothing is relayed.
    Unsubscribe();
    _head.Reset(head);
    if (head) {
        _collided = head->Collided.Add([this](const engine::Collision& c) {
            if (_isEnabled) HeadCollided.Raise(c);
        });
        _triggered = head->Triggered.Add([this](engine::Collider* c) {
            if (_isEnabled) HeadTriggered.Raise(c);
        });
        _exited = head->ExitedTrigger.Add([this](engine::Collider* c) {
            if (_isEnabled) HeadExitedTrigger.Raise(c);
        });
    }
    for (std::size_t i = 1; i < segments.size(); ++i) Bound(segments[i]);
}

void TubeCollisionEvents::Bound(TubeSegment*) {}

void TubeCollisionEvents::Unsubscribe() {
    _collided.Reset();
    _triggered.Reset();
    _exited.Reset();
    _head.Reset();
}

void TubeCollisionEvents::OnDestroy() { Unsubscribe(); }
