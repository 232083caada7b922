/*
 * Runs a one-step script: part 0 stays on until an object with a Rotatable enters the trigger,
 * which switches the tutorial off and reports stage 1.
 */
#include "game/tutorial/TutorialLevel4.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/input/Rotatable.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialLevel4)

void TutorialLevel4::Reflect(engine::FieldVisitor& v) {
    TutorialLevel::Reflect(v);
    v.Field("_triggerForRotatable", _triggerForRotatable);
}

void TutorialLevel4::OnAwake() {
    System()->Init();
    System()->EnablePart(0);
    if (MyTrigger* trigger = _triggerForRotatable.Get())
        _entered = trigger->Entered.Add([this](engine::Collider* c) { OnEntered(c); });
}

void TutorialLevel4::OnEntered(engine::Collider* other) {
    // The component is looked for on the collider's own object; without it, or with a null
    // collider, the hint and the listener stay as they are.
    if (!other || !other->gameObject()->GetComponent<Rotatable>()) return;
    _entered.Reset();
    Deactivate(_triggerForRotatable.Get());
    SetTutorialEnabled(false);
    System()->DisableCurrentPart();
    Report(Stage1);
}

}  // namespace Tutorial
