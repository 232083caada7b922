/*
 * Holds the playing tweens and moves each one on by the frame's game time. Tweens that have
 * finished or been placed in a sequence are skipped, then dropped after the step.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>

namespace engine::anim {

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenRunner::Animate() {
    const auto& clock = Engine::Current().clock();
    Step(clock.deltaTime);
}

void TweenRunner::Step(float delta) {
    auto playing = tweens_;  // callbacks may add tweens; those wait for the next step
    for (auto& t : playing) {
        // Checked per tween because an earlier callback in this same step may have killed it or
        // put it in a sequence.
        if (t->inSequence || t->finished()) continue;
        t->GotoTime(t->position() + delta);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->inSequence || t->finished(); });
}

// Tweens inside a sequence are left alone, and a null target matches nothing. The list is copied
// since completion callbacks may add tweens.
int TweenRunner::Kill(const Object* target, bool complete) {
    int n = 0;
    auto playing = tweens_;
    for (auto& t : playing)
        if (!t->finished() && !t->inSequence && target && t->target() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

std::size_t TweenRunner::playingCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& t) { return !t->inSequence && !t->finished(); }));
}

}  // namespace engine::anim
