#pragma once
// Steps every enabled Animator of the current engine in the frame's animation phase.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Engine.h"

namespace engine::anim {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    // Animators first, then tweens: a tween started by a state callback moves this frame.
    FrameSlot RunsAt() const override { return {FramePhase::Animate, 0}; }
    static AnimatorSystem& Current() { return Engine::Current().GetSystem<AnimatorSystem>(); }
    void Register(Animator* a);
    void Unregister(Animator* a);
    void Animate() override;
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine::anim
