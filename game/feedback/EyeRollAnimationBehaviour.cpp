/*
 * Counts a roll off on entry, so the flag falls as the last one begins: a RollCount of 2 becomes 1
 * with true, then 0 with false.
 */
#include "game/feedback/EyeRollAnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/feedback/EyeAnimationKeywords.h"

TUBULA_REGISTER_STATE_BEHAVIOUR(EyeRollAnimationBehaviour)

void EyeRollAnimationBehaviour::OnStateEnter(engine::anim::Animator& animator) {
    const int left = animator.GetInteger(EyeAnimationKeywords::RollCount) - 1;
    animator.SetInteger(EyeAnimationKeywords::RollCount, left);
    animator.SetBool(EyeAnimationKeywords::IsAnimated, left > 0);
}
