#pragma once
// On the eye roll state: one roll fewer to play; the eyes stay animated while rolls remain.
#include "engine/anim/StateMachineBehaviour.h"

class EyeRollAnimationBehaviour : public engine::anim::StateMachineBehaviour {
public:
    void OnStateEnter(engine::anim::Animator& animator) override;
};
