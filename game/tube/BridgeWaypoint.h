#pragma once
// One end of a bridge: a trigger volume that reports tube heads crossing it, the pose a tube
// is drawn into there, and an occupancy test over the end's box (its local scale).
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TubeHead;
class TubeWaypoint;

class BridgeWaypoint : public engine::Component {
public:
    static constexpr int TubesLayerMask = 64;

    engine::Event<TubeHead*> TriggerExited;
    engine::Event<TubeHead*> TriggerEntered;

    // The pose a tube is drawn into at this end (named like the exit's).
    TubeWaypoint* Waypoint() const;
    void SetWaypoint(TubeWaypoint* waypoint);
    // True when no tube body or head overlaps the end's box.
    bool IsEmpty() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<TubeWaypoint> _tubeWaypoint;
};
