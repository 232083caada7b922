#pragma once
// Level 5: one hint, slide the block either way; the first trigger it reaches ends the hint
// and silences the other.
#include "engine/base/Event.h"
#include "game/tutorial/TutorialLevel.h"

namespace Tutorial {

class TutorialLevel5 : public TutorialLevel {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    void OnEntered(engine::Collider* other);

    engine::Ref<MyTrigger> _triggerForMovableLeft;
    engine::Ref<MyTrigger> _triggerForMovableRight;
    engine::Subscription _left, _right;
};

}  // namespace Tutorial
