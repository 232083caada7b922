/*
 * Leads a tube through start, coin, way back and finish, each step reporting its own stage. From
 * the coin on, a handler opens the next step by waking its trigger and subscribing to it. The coin
 * is listened to from the outset, so collecting it opens hint 1 even if the start trigger was
 * never entered.
 */
#include "game/tutorial/TutorialLevel3.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/economy/Coin.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialLevel3)

void TutorialLevel3::Reflect(engine::FieldVisitor& v) {
    TutorialLevel::Reflect(v);
    v.Field("_coin", _coin);
    v.Field("_startTrigger", _startTrigger);
    v.Field("_backTrigger", _backTrigger);
    v.Field("_finishTrigger", _finishTrigger);
}

void TutorialLevel3::OnDestroy() {
    _start.Reset();
    _collected.Reset();
    _back.Reset();
    _finish.Reset();
    _partCompleted.Reset();
}

void TutorialLevel3::OnAwake() {
    System()->Init();
    System()->EnablePart(0);
    if (MyTrigger* start = _startTrigger.Get())
        _start = start->Entered.Add([this](engine::Collider* c) { StartEntered(c); });
    if (Coin* coin = _coin.Get()) _collected = coin->Collected.Add([this] { CoinCollected(); });
    // Sets all three triggers whatever state the level gave them, so only the start trigger is
    // live at first.
    Activate(_startTrigger.Get());
    Deactivate(_backTrigger.Get());
    Deactivate(_finishTrigger.Get());
}

// The listener stays; the inactive trigger raises nothing more.
void TutorialLevel3::StartEntered(engine::Collider* other) {
    if (!IsTubeHead(other)) return;
    Deactivate(_startTrigger.Get());
    System()->DisableCurrentPart();
    SetTutorialEnabled(false);
    Report(Stage1);
}

void TutorialLevel3::CoinCollected() {
    _collected.Reset();
    // StartEntered switches the system off, so it has to be enabled again for hint 1.
    SetTutorialEnabled(true);
    System()->EnablePart(1);
    _partCompleted = System()->PartCompleted.Add([this] { PartCompleted(); });
    if (MyTrigger* back = _backTrigger.Get()) {
        // The trigger slept until now, so a head that crossed it before the coin was collected
        // raised nothing.
        Activate(back);
        _back = back->Entered.Add([this](engine::Collider* c) { BackEntered(c); });
    }
    Report(Stage2);
}

void TutorialLevel3::BackEntered(engine::Collider* other) {
    // A block or other collider without a tube head changes nothing, and the step goes on waiting.
    if (!IsTubeHead(other)) return;
    _back.Reset();
    Deactivate(_backTrigger.Get());
    System()->EnablePart(2);
    if (MyTrigger* finish = _finishTrigger.Get()) {
        Activate(finish);
        _finish = finish->Entered.Add([this](engine::Collider* c) { FinishEntered(c); });
    }
    Report(Stage3);
}

void TutorialLevel3::FinishEntered(engine::Collider* other) {
    if (!IsTubeHead(other)) return;
    _finish.Reset();
    Deactivate(_finishTrigger.Get());
    System()->DisableCurrentPart();
    SetTutorialEnabled(false);
    Report(Stage4);
}

// Only this subscription is dropped. The back and finish listeners stay, so a head that reaches
// those triggers later still gets stages 3 and 4 reported.
void TutorialLevel3::PartCompleted() {
    _partCompleted.Reset();
    System()->DisableCurrentPart();
    SetTutorialEnabled(false);
}

}  // namespace Tutorial
