/*
 * Keeps no state of its own: a press flips the mode in ColorBlindMode, and IsOn reads it back.
 */
#include "game/ui/ColorBlindButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/ColorBlindMode.h"

bool ColorBlindButton::IsOn() const { return ColorBlindMode::Enabled(); }

void ColorBlindButton::ClickButton() {
    MyButton::ClickButton();
    ColorBlindMode::SetEnabled(!ColorBlindMode::Enabled());
    // Comes after the flip, because IsOn reports whatever mode is stored at that moment.
    RefreshImage();
}

TUBULA_REGISTER_COMPONENT(ColorBlindButton)
