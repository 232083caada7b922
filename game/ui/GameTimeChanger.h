#pragma once
// Developer control: the game's time scale from a slider. Bound to a slider on the same
// object, if there is one, when created.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class GameTimeChanger : public engine::Component {
public:
    void OnValueChange(float value);
    void Awake() override;

private:
    engine::Subscription _sliderChanged;
};
