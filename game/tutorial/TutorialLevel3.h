#pragma once
// Level 3: collect the coin (hint 0), drive back (hint 1), then on to the finish (hint 2).
// The back and finish triggers wake only when their step comes.
#include "engine/base/Event.h"
#include "game/tutorial/TutorialLevel.h"

class Coin;

namespace Tutorial {

class TutorialLevel3 : public TutorialLevel {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    void StartEntered(engine::Collider* other);
    void CoinCollected();
    void BackEntered(engine::Collider* other);
    void FinishEntered(engine::Collider* other);
    void PartCompleted();

    engine::Ref<Coin> _coin;
    engine::Ref<MyTrigger> _startTrigger;
    engine::Ref<MyTrigger> _backTrigger;
    engine::Ref<MyTrigger> _finishTrigger;
    engine::Subscription _start, _collected, _back, _finish, _partCompleted;
};

}  // namespace Tutorial
