#pragma once
// Turns its object steadily about a local axis (coins spin).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tubula {

class ShowcaseSpin : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Vector3 axis{0, 1, 0};
    float degreesPerSecond = 90.0f;
};

}  // namespace tubula
