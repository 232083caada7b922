/*
 * Registers the tap zone as a component; its behaviour is inline in the class.
 */
#include "game/devtools/CornerTapZone.h"

#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(CornerTapZone)
