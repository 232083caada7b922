/*
 * Registers a state behaviour that adds nothing to its base.
 */
#include "game/feedback/EyeEnterAnimationBehaviour.h"

TUBULA_REGISTER_STATE_BEHAVIOUR(EyeEnterAnimationBehaviour)
