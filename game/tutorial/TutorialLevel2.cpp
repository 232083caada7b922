/*
 * Drives the two-tube script as a chain of events, in which a handler subscribes to the next one:
 * the first trigger, the first tube's exit, the selection of the second tube, then a completed
 * part. The second tube's trigger is watched from the start, because the player may move that tube
 * ahead of the script. _secondTubeMoved carries this news to FirstTubeConnected.
 */
#include "game/tutorial/TutorialLevel2.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialLevel2)

void TutorialLevel2::Reflect(engine::FieldVisitor& v) {
    TutorialLevel::Reflect(v);
    v.Field("_firstTube", _firstTube);
    v.Field("_secondTube", _secondTube);
    v.Field("_firstTubeTrigger", _firstTubeTrigger);
    v.Field("_secondTubeTrigger", _secondTubeTrigger);
}

void TutorialLevel2::OnDestroy() {
    // The handlers capture this, so no subscription may outlive the component.
    _firstEntered.Reset();
    _secondEntered.Reset();
    _connected.Reset();
    _selected.Reset();
    _partCompleted.Reset();
}

// Compares the head's parent with the tube, since being a tube head isn't enough here: the other
// tube's head can enter the same trigger.
bool TutorialLevel2::IsHeadOf(engine::Collider* collider, Tube* tube) {
    if (!collider || !tube) return false;
    const TubeHead* head = collider->gameObject()->GetComponent<TubeHead>();
    return head && head->Parent() == tube;
}

void TutorialLevel2::OnAwake() {
    System()->Init();
    _selectionSystem.Reset(engine::FindObjectOfType<TubeSelectionSystem>());
    System()->EnablePart(0);
    if (MyTrigger* first = _firstTubeTrigger.Get())
        _firstEntered = first->Entered.Add([this](engine::Collider* c) { FirstTubeTriggerEntered(c); });
    if (MyTrigger* second = _secondTubeTrigger.Get())
        _secondEntered = second->Entered.Add([this](engine::Collider* c) { SecondTubeTriggerEntered(c); });
}

void TutorialLevel2::FirstTubeTriggerEntered(engine::Collider* other) {
    if (!IsHeadOf(other, _firstTube.Get())) return;
    _firstEntered.Reset();
    Deactivate(_firstTubeTrigger.Get());
    // Listening starts only now, so the exit step can't come before the first trigger has been
    // passed.
    _connected = _firstTube->ConnectedToExit.Add([this](TubeExit* exit) { FirstTubeConnected(exit); });
    System()->DisableCurrentPart();
    SetTutorialEnabled(false);
    Report(Stage1);
}

// Stays subscribed: the tube connects once.
void TutorialLevel2::FirstTubeConnected(TubeExit*) {
    // The system was switched off at the first trigger and stays off; with no selection listener
    // added, stages 2 and 3 go unreported.
    if (_secondTubeMoved) return;
    SetTutorialEnabled(true);
    System()->EnablePart(1);
    if (TubeSelectionSystem* selection = _selectionSystem.Get())
        _selected = selection->NewTubeSelected.Add([this](Tube* tube) { NewTubeSelected(tube); });
    Report(Stage2);
}

void TutorialLevel2::NewTubeSelected(Tube* tube) {
    // Picking the first tube again, or none, keeps the listener waiting.
    if (!tube || tube != _secondTube.Get()) return;
    _selected.Reset();
    Report(Stage3);
    System()->EnablePart(2);
    _partCompleted = System()->PartCompleted.Add([this] { PartCompleted(); });
}

void TutorialLevel2::SecondTubeTriggerEntered(engine::Collider* other) {
    if (!IsHeadOf(other, _secondTube.Get())) return;
    // Set before the early return below, so that an early move is remembered.
    _secondTubeMoved = true;
    _secondEntered.Reset();
    Deactivate(_secondTubeTrigger.Get());
    // Part 0 is the first tube's hint, which a move of the second tube must not end.
    if (System()->CurrentPartIndex == 0) return;
    Report(Stage4);
    SetTutorialEnabled(false);
    System()->DisableCurrentPart();
}

// Ends the tutorial without reporting a stage; stage 4 is left to the second tube's trigger.
void TutorialLevel2::PartCompleted() {
    _partCompleted.Reset();
    System()->DisableCurrentPart();
    SetTutorialEnabled(false);
}

}  // namespace Tutorial
