#pragma once
// One hint of a tutorial: an animation that plays while its animator's "Playing" is true and
// the tap targets that end it. Its triggers are active only while the part is enabled.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}

namespace Tutorial {

class TutorialTrigger;

class TutorialPart : public engine::Component {
public:
    static constexpr const char* PlayingAnimation = "Playing";

    // A trigger of this part was tapped.
    engine::Event<> Completed;

    void Enable();
    void Disable();
    void StartAnimation();
    void StopAnimation();
    bool IsPlaying() const;

    void Reflect(engine::FieldVisitor& v) override;
    // Set-up for code-built levels (tests), before the part is used.
    void SetUp(engine::anim::Animator* animator, std::vector<TutorialTrigger*> triggers);

private:
    engine::Ref<engine::anim::Animator> _animator;
    std::vector<engine::Ref<TutorialTrigger>> _triggers;
    std::vector<engine::Subscription> _triggerClicks;
};

}  // namespace Tutorial
