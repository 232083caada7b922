/*
 * Keeps the list of registered animators and steps the active ones by the frame's delta time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine::anim {

void AnimatorSystem::Register(Animator* a) {
    // A second entry would step the same animator twice per Animate call.
    if (std::none_of(animators_.begin(), animators_.end(), [a](const Ref<Animator>& r) { return r.Get() == a; }))
        animators_.emplace_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return r.Get() == a || !r; });
}

void AnimatorSystem::Animate() {
    const float dt = Engine::Current().clock().deltaTime;
    auto list = animators_;  // a step may enable or disable animators
    for (auto& r : list)
        if (Animator* a = r.Get(); a && a->isActiveAndEnabled()) a->Step(dt);
    // Dropped after the loop, so animators destroyed during a step go too.
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine::anim
