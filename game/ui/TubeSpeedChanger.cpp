/*
 * Awake copies the controller's speed into the slider and the label once; from then on slider
 * changes flow the other way, to the controller and the label.
 */
#include "game/ui/TubeSpeedChanger.h"

#include <sstream>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/TubeController.h"

void TubeSpeedChanger::Awake() {
    TubeController* controller = _tubeController.Get();
    engine::ui::Slider* slider = _slider.Get();
    if (!controller || !slider) return;
    // Set without notifying, and before the subscription below, so the starting value is not sent
    // back to the controller as a change.
    slider->SetValueWithoutNotify(controller->Speed());
    if (engine::ui::Text* text = _text.Get()) text->SetText(Format(controller->Speed()));
    _sliderChanged = slider->onValueChanged.Add([this](float v) { OnValueChanged(v); });
}

void TubeSpeedChanger::OnValueChanged(float value) {
    // The controller ignores speeds outside 1 to 10 itself.
    if (TubeController* controller = _tubeController.Get(); controller && value >= 1 && value <= 10)
        controller->SetSpeed(value);
    if (engine::ui::Text* text = _text.Get()) text->SetText(Format(value));
}

std::string TubeSpeedChanger::Format(float value) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits and drops trailing zeros, so
    // 2.3456789 reads 2.34568.
    out << value;
    return out.str();
}

void TubeSpeedChanger::SetUp(TubeController* controller, engine::ui::Slider* slider, engine::ui::Text* text) {
    _tubeController.Reset(controller);
    _slider.Reset(slider);
    _text.Reset(text);
}

void TubeSpeedChanger::Reflect(engine::FieldVisitor& v) {
    v.Field("_tubeController", _tubeController);
    v.Field("_slider", _slider);
    v.Field("_text", _text);
}

TUBULA_REGISTER_COMPONENT(TubeSpeedChanger)
