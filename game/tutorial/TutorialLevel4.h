#pragma once
// Level 4: one hint, turn the bar; it ends when the bar swings into the trigger beside it.
#include "engine/base/Event.h"
#include "game/tutorial/TutorialLevel.h"

namespace Tutorial {

class TutorialLevel4 : public TutorialLevel {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override { _entered.Reset(); }

protected:
    void OnAwake() override;

private:
    void OnEntered(engine::Collider* other);

    engine::Ref<MyTrigger> _triggerForRotatable;
    engine::Subscription _entered;
};

}  // namespace Tutorial
