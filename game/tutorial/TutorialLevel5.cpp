/*
 * Runs a one-step script with two ways to end it. Both triggers share one handler, and the first
 * Draggable to reach either of them switches the tutorial off and reports stage 1.
 */
#include "game/tutorial/TutorialLevel5.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/input/Draggable.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialLevel5)

void TutorialLevel5::Reflect(engine::FieldVisitor& v) {
    TutorialLevel::Reflect(v);
    v.Field("_triggerForMovableLeft", _triggerForMovableLeft);
    v.Field("_triggerForMovableRight", _triggerForMovableRight);
}

void TutorialLevel5::OnDestroy() {
    _left.Reset();
    _right.Reset();
}

void TutorialLevel5::OnAwake() {
    System()->Init();
    System()->EnablePart(0);
    // Each trigger gets its own subscription to this handler, and a missing trigger leaves the
    // other one working.
    auto handler = [this](engine::Collider* c) { OnEntered(c); };
    if (MyTrigger* left = _triggerForMovableLeft.Get()) _left = left->Entered.Add(handler);
    if (MyTrigger* right = _triggerForMovableRight.Get()) _right = right->Entered.Add(handler);
}

void TutorialLevel5::OnEntered(engine::Collider* other) {
    if (!other || !other->gameObject()->GetComponent<Draggable>()) return;
    // Both sides are retired together: a block that reached the left trigger can then slide to the
    // right one without ending the tutorial a second time.
    _left.Reset();
    _right.Reset();
    Deactivate(_triggerForMovableLeft.Get());
    Deactivate(_triggerForMovableRight.Get());
    SetTutorialEnabled(false);
    System()->DisableCurrentPart();
    Report(Stage1);
}

}  // namespace Tutorial
