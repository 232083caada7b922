#pragma once
// The colour-blind switch of the settings panel: each press turns the colour symbols on the
// tube heads and exit rings on or off (stored under "ColorBlindSymbols").
#include "game/ui/SwitchButton.h"

class ColorBlindButton : public SwitchButton {
public:
    bool IsOn() const override;

protected:
    void ClickButton() override;
};
