#pragma once
// The counters' punch: a quick swell to 1.15 and an easy settle back to 1.
#include "engine/anim/Sequence.h"

namespace engine {
class Transform;
}

class Punch {
public:
    static constexpr float Scale = 1.15f;
    static constexpr float UpDuration = 0.1f;
    static constexpr float DownDuration = 0.3f;

    // Stops `running`, sets the target's scale to 1 and plays a new punch, which it returns.
    static engine::anim::Sequence Restart(engine::anim::Sequence running, engine::Transform* target);
};
