#pragma once
// The vibration switch of the settings panel. The press's own tick follows the old setting
// and one more tick confirms turning vibration on, so the player feels exactly one tick
// either way: before the switch when turning off, after it when turning on.
#include "game/ui/SwitchButton.h"

class VibroButton : public SwitchButton {
public:
    bool IsOn() const override;

protected:
    void ClickButton() override;
};
