#pragma once
// The settings panel's backdrop: a tap anywhere outside the panel's card closes the panel
// (the settings button listens to it).
#include "game/ui/MyButton.h"

class HideSettingsButton : public MyButton {};
