#pragma once
// Marks the eye animator's entry state; it does nothing.
#include "engine/anim/StateMachineBehaviour.h"

class EyeEnterAnimationBehaviour : public engine::anim::StateMachineBehaviour {};
