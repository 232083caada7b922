#pragma once
// A trigger volume along a bridge deck: while a tube's head is inside, its steering is held
// to the deck's axis (this object's forward).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class TubeMovementConstrainer : public engine::Component {
public:
    // The projection of value on the deck's axis.
    engine::Vector3 GetConstrainedInput(const engine::Vector3& value) const;
};
