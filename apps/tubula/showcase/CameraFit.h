#pragma once
// Places the Camera of its object so that a play field of `field` units centred on `target`
// fits the screen with `margin` to spare, seen slightly from below so that walls and tubes
// show their sides. Portrait, landscape and any window size show the same field, centred,
// never stretched, between the interface's bands at the top and bottom (given in pixels of
// the canvas's reference resolution, scaled as the canvas scales them). The placing itself
// is the engine's CameraFit.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tubula {

class CameraFit : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();

    engine::Vector3 target{0, 0, 0};
    engine::Vector2 field{8, 12};
    float margin = 0.6f;
    float tilt = 18.0f;  // degrees the view leans from straight down onto the field
    float fieldOfView = 40.0f;
    engine::Color background{0.93f, 0.89f, 0.97f, 1};
    float reserveTop = 0;
    float reserveBottom = 0;
    engine::Vector2 referenceResolution{1080, 1920};
};

}  // namespace tubula
