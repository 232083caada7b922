/*
 * Applies one colour to two images, held as references that come either from reflected fields or
 * from SetUp.
 */
#include "game/ui/JoystickColorChanger.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

// Each image is checked on its own, so a joystick with only one of them set is still recoloured.
void JoystickColorChanger::ChangeColor(const engine::Color& value) {
    if (engine::ui::Image* border = _borderImage.Get()) border->SetColor(value);
    if (engine::ui::Image* handle = _handleImage.Get()) handle->SetColor(value);
}

void JoystickColorChanger::SetUp(engine::ui::Image* border, engine::ui::Image* handle) {
    _borderImage.Reset(border);
    _handleImage.Reset(handle);
}

void JoystickColorChanger::Reflect(engine::FieldVisitor& v) {
    v.Field("_borderImage", _borderImage);
    v.Field("_handleImage", _handleImage);
}

TUBULA_REGISTER_COMPONENT(JoystickColorChanger)
