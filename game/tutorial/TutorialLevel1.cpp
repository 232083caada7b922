/*
 * Runs a one-step script: OnAwake turns on part 0 and listens to the trigger, and the first tube
 * head to enter switches the tutorial off and reports stage 1.
 */
#include "game/tutorial/TutorialLevel1.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialLevel1)

void TutorialLevel1::Reflect(engine::FieldVisitor& v) {
    TutorialLevel::Reflect(v);
    v.Field("_myTrigger", _myTrigger);
}

void TutorialLevel1::OnAwake() {
    System()->Init();
    System()->EnablePart(0);
    if (MyTrigger* trigger = _myTrigger.Get())
        _entered = trigger->Entered.Add([this](engine::Collider* c) { OnEntered(c); });
}

void TutorialLevel1::OnEntered(engine::Collider* other) {
    if (!IsTubeHead(other)) return;
    // Dropped only after the head check, so other colliders leave the listener waiting and the
    // ending runs once.
    _entered.Reset();
    Deactivate(_myTrigger.Get());
    SetTutorialEnabled(false);
    System()->DisableCurrentPart();
    Report(Stage1);
}

}  // namespace Tutorial
