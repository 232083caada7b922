#pragma once
// A trigger volume along a bridge deck: while a tube's head is inside, its steering is held
// to the deck's axis (this object's forward). It tells the bridge sounds when a head comes on
// or goes off the deck through its two events.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class TubeHead;

class TubeMovementConstrainer : public engine::Component {
public:
    // A tube head entered the volume (it is on the deck).
    engine::Event<TubeHead*> HeadEntered;
    // A tube head left the volume.
    engine::Event<TubeHead*> HeadExited;

    // The projection of value on the deck's axis.
    engine::Vector3 GetConstrainedInput(const engine::Vector3& value) const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
