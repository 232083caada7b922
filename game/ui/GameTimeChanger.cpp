/*
 * Passes slider values straight to the engine's time scale, without clamping.
 */
#include "game/ui/GameTimeChanger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"

void GameTimeChanger::OnValueChange(float value) { engine::Time::SetTimeScale(value); }

// Only later slider changes are followed; Awake itself applies no value.
void GameTimeChanger::Awake() {
    if (auto* slider = GetComponent<engine::ui::Slider>())
        _sliderChanged = slider->onValueChanged.Add([this](float v) { OnValueChange(v); });
}

TUBULA_REGISTER_COMPONENT(GameTimeChanger)
