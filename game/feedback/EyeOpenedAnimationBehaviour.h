#pragma once
// On the open-eyes state: leaving it ends whatever animation the eyes were in.
#include "engine/anim/StateMachineBehaviour.h"

class EyeOpenedAnimationBehaviour : public engine::anim::StateMachineBehaviour {
public:
    void OnStateExit(engine::anim::Animator& animator) override;
};
