/*
 * Flips the stored vibration setting on a press, then redraws from it.
 */
#include "game/ui/VibroButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/Settings.h"
#include "game/feedback/MyVibration.h"

bool VibroButton::IsOn() const { return Settings::VibrationEnabled(); }

void VibroButton::ClickButton() {
    MyButton::ClickButton();
    Settings::SetVibrationEnabled(!Settings::VibrationEnabled());
    // Read again after the flip, so this sees the new value.
    if (Settings::VibrationEnabled()) Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::LightImpact);
    RefreshImage();
}

TUBULA_REGISTER_COMPONENT(VibroButton)
