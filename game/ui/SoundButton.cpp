/*
 * A press runs the base button's handling, asks the AudioManager for the opposite of the stored
 * sound setting, and redraws last so that the image follows the setting as it then stands.
 */
#include "game/ui/SoundButton.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/Settings.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/MyVibration.h"

bool SoundButton::IsOn() const { return Settings::SoundEnabled(); }

void SoundButton::ClickButton() {
    MyButton::ClickButton();
    // The scene names its AudioManager; one left unset is looked for rather than ignored.
    if (!_audioManager) _audioManager.Reset(engine::FindObjectOfType<AudioManager>());
    if (AudioManager* audio = _audioManager.Get()) {
        // Decided from the stored setting, not from a flag in the button. With no AudioManager
        // found, this is skipped.
        if (Settings::SoundEnabled())
            audio->MuteAudio();
        else
            audio->UnmuteAudio();
    }
    if (Settings::VibrationEnabled()) Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::LightImpact);
    RefreshImage();
}

void SoundButton::Reflect(engine::FieldVisitor& v) {
    v.Field("_audioManager", _audioManager);
    SwitchButton::Reflect(v);
}

TUBULA_REGISTER_COMPONENT(SoundButton)
