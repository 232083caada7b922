#pragma once
// An exit of a level: the waypoint a tube is drawn into. It carries no colour; the level
// says which tube it belongs to.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tube/TubeWaypoint.h"

class TubeExit : public engine::Component {
public:
    TubeWaypoint* Waypoint() const { return _targetWaypoint.Get(); }
    void SetWaypoint(TubeWaypoint* waypoint) { _targetWaypoint.Reset(waypoint); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<TubeWaypoint> _targetWaypoint;
};
