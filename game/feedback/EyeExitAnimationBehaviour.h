#pragma once
// On the state after which nothing moves (shut eyes): leaving it switches the animator off.
#include "engine/anim/StateMachineBehaviour.h"

class EyeExitAnimationBehaviour : public engine::anim::StateMachineBehaviour {
public:
    void OnStateExit(engine::anim::Animator& animator) override;
};
