/*
 * Switches the animator off on leaving its state; Eyes enables it again to open, close or roll.
 */
#include "game/feedback/EyeExitAnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/feedback/EyeAnimationKeywords.h"

TUBULA_REGISTER_STATE_BEHAVIOUR(EyeExitAnimationBehaviour)

void EyeExitAnimationBehaviour::OnStateExit(engine::anim::Animator& animator) { animator.SetEnabled(false); }
