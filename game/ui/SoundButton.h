#pragma once
// The sound switch of the settings panel: each press turns every audio source off or on and
// stores "Sound" (through the AudioManager); with vibration on it adds a tick of its own.
#include "engine/base/Ref.h"
#include "game/ui/SwitchButton.h"

class AudioManager;

class SoundButton : public SwitchButton {
public:
    bool IsOn() const override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(AudioManager* audioManager) { _audioManager.Reset(audioManager); }

protected:
    void ClickButton() override;

private:
    engine::Ref<AudioManager> _audioManager;
};
