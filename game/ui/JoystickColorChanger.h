#pragma once
// Developer control: recolours the on-screen joystick (its border and its handle).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

class JoystickColorChanger : public engine::Component {
public:
    void ChangeColor(const engine::Color& value);

    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(engine::ui::Image* border, engine::ui::Image* handle);

private:
    engine::Ref<engine::ui::Image> _borderImage;
    engine::Ref<engine::ui::Image> _handleImage;
};
