/*
 * Runs one hint. Enable wakes its triggers, passes their clicks on as Completed and starts the
 * animation; Disable undoes all of this. The animation is a single flag on the animator, so it can
 * be stopped and restarted while the triggers stay live.
 */
#include "game/tutorial/TutorialPart.h"

#include "engine/anim/Animator.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/tutorial/TutorialTrigger.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialPart)

void TutorialPart::Reflect(engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_triggers", _triggers);
}

// Replaces the earlier list; the new triggers get their click listeners at the next Enable.
void TutorialPart::SetUp(engine::anim::Animator* animator, std::vector<TutorialTrigger*> triggers) {
    _animator.Reset(animator);
    _triggers.clear();
    for (TutorialTrigger* trigger : triggers) _triggers.emplace_back(trigger);
}

void TutorialPart::Enable() {
    // Old subscriptions go first, or enabling twice would raise Completed twice for one click.
    _triggerClicks.clear();
    for (auto& ref : _triggers) {
        TutorialTrigger* trigger = ref.Get();
        // Missing triggers are skipped, so _triggerClicks can be shorter than _triggers and their
        // indexes need not match.
        if (!trigger) continue;
        trigger->gameObject()->SetActive(true);
        _triggerClicks.push_back(trigger->OnClick.Add([this] { Completed.Raise(); }));
    }
    StartAnimation();
}

void TutorialPart::Disable() {
    _triggerClicks.clear();
    for (auto& ref : _triggers)
        if (TutorialTrigger* trigger = ref.Get()) trigger->gameObject()->SetActive(false);
    StopAnimation();
}

void TutorialPart::StartAnimation() {
    if (engine::anim::Animator* animator = _animator.Get()) animator->SetBool(PlayingAnimation, true);
}

void TutorialPart::StopAnimation() {
    if (engine::anim::Animator* animator = _animator.Get()) animator->SetBool(PlayingAnimation, false);
}

// Asks the animator rather than keeping a copy of the flag; without an animator the answer is
// false.
bool TutorialPart::IsPlaying() const {
    const engine::anim::Animator* animator = _animator.Get();
    return animator && animator->GetBool(PlayingAnimation);
}

}  // namespace Tutorial
