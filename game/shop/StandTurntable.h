#pragma once
// Turns its object every frame by a per-axis angular speed (degrees per second).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class StandTurntable : public engine::Component {
public:
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Vector3 _angularSpeed{0, 40, 0};
};
