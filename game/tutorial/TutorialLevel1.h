#pragma once
// Level 1: one hint, move the tube; it ends when the head reaches the trigger ahead of it.
#include "engine/base/Event.h"
#include "game/tutorial/TutorialLevel.h"

namespace Tutorial {

class TutorialLevel1 : public TutorialLevel {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override { _entered.Reset(); }

protected:
    void OnAwake() override;

private:
    void OnEntered(engine::Collider* other);

    engine::Ref<MyTrigger> _myTrigger;
    engine::Subscription _entered;
};

}  // namespace Tutorial
