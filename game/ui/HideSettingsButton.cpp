/*
 * Registers a plain MyButton under its own type, which SettingButton refers to.
 */
#include "game/ui/HideSettingsButton.h"

#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(HideSettingsButton)
