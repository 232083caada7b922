#pragma once
// A pose marker in a level (exits, bridge ends). Its up is the direction in which a tube
// leaves the marker.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class TubeWaypoint : public engine::Component {
public:
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;
};
