#pragma once
// Developer control: the tube controller's speed from a slider, shown in a label. Speeds
// outside 1 to 10 are refused by the controller, but the label shows what the slider says.
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TubeController;
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class TubeSpeedChanger : public engine::Component {
public:
    void OnValueChanged(float value);

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(TubeController* controller, engine::ui::Slider* slider, engine::ui::Text* text);

    // A speed as the label shows it: "3", "2.5".
    static std::string Format(float value);

private:
    engine::Ref<TubeController> _tubeController;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> _text;
    engine::Subscription _sliderChanged;
};
