/*
 * Clears the IsAnimated flag on leaving its state, which lets Eyes::LookAt move the pupils again.
 */
#include "game/feedback/EyeOpenedAnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/feedback/EyeAnimationKeywords.h"

TUBULA_REGISTER_STATE_BEHAVIOUR(EyeOpenedAnimationBehaviour)

void EyeOpenedAnimationBehaviour::OnStateExit(engine::anim::Animator& animator) {
    animator.SetBool(EyeAnimationKeywords::IsAnimated, false);
}
