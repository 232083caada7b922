#pragma once
// Plays the current engine's tweens: each frame's animation phase moves every playing tween
// on by the frame's game time (real time for tweens that ask for it). Tweens made while the
// runner is stepping start with the next frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"
#include "engine/scene/Engine.h"

namespace engine::anim {

class TweenRunner : public EngineSystem {
public:
    // After the animators (see AnimatorSystem::RunsAt).
    FrameSlot RunsAt() const override { return {FramePhase::Animate, 10}; }
    static TweenRunner& Current() { return Engine::Current().GetSystem<TweenRunner>(); }

    void Add(std::shared_ptr<TweenCore> tween);
    void Animate() override;
    // Steps by an explicit game time (tools and tests).
    void Step(float delta);

    // The ease new tweens get; out-quad unless changed.
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease e) { defaultEase_ = e; }

    // Kills every playing tween whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    std::size_t playingCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine::anim
