#pragma once
// Level 2: two tubes. Hint 0 moves the first; once it is home, hint 1 asks for the second
// to be picked and hint 2 to move it. A second tube that has already moved skips both.
#include "engine/base/Event.h"
#include "game/tutorial/TutorialLevel.h"

class Tube;
class TubeExit;
class TubeSelectionSystem;

namespace Tutorial {

class TutorialLevel2 : public TutorialLevel {
public:

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    void FirstTubeTriggerEntered(engine::Collider* other);
    void FirstTubeConnected(TubeExit* exit);
    void NewTubeSelected(Tube* tube);
    void SecondTubeTriggerEntered(engine::Collider* other);
    void PartCompleted();
    static bool IsHeadOf(engine::Collider* collider, Tube* tube);

    engine::Ref<Tube> _firstTube;
    engine::Ref<Tube> _secondTube;
    engine::Ref<MyTrigger> _firstTubeTrigger;
    engine::Ref<MyTrigger> _secondTubeTrigger;
    engine::Ref<TubeSelectionSystem> _selectionSystem;
    bool _secondTubeMoved = false;
    engine::Subscription _firstEntered, _secondEntered, _connected, _selected, _partCompleted;
};

}  // namespace Tutorial
