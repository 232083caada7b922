/*
 * Registers the trigger component; its tap handling is inline in the header.
 */
#include "game/tutorial/TutorialTrigger.h"

#include "engine/scene/ComponentRegistry.h"

namespace Tutorial {
TUBULA_REGISTER_COMPONENT(TutorialTrigger)
}  // namespace Tutorial
