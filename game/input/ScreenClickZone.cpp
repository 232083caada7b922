/*
 * Registers the component; its event forwarding is inline in the class.
 */
#include "game/input/ScreenClickZone.h"

#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(ScreenClickZone)
