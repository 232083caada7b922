/*
 * Links a level script to its tutorial system. Awake decides whether the script runs at all,
 * pointer events stop and restart the current hint's animation, and the helpers give the derived
 * scripts their reporting, trigger switching and collider checks.
 */
#include "game/tutorial/TutorialLevel.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/tube/TubeHead.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tutorial/MyTutorialAnalytics.h"
#include "game/tutorial/TutorialSystem.h"

namespace Tutorial {

void TutorialLevel::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelName", _levelName);
    v.Field("TutorialSystem", TutorialSystem_);
}

void TutorialLevel::Awake() {
    TutorialSystem* system = System();
    // OnAwake runs only when a system exists, which is why the derived scripts call System() there
    // without a check.
    if (system && !system->IsCompleted()) OnAwake();
}

void TutorialLevel::OnDrag(engine::ui::PointerEventData&) {
    if (TutorialSystem* system = System()) system->StopCurrentPartAnimation();
}

void TutorialLevel::OnPointerUp(engine::ui::PointerEventData&) {
    if (TutorialSystem* system = System()) system->StartCurrentPartAnimation();
}

// The level name keeps equal stages of different levels apart: level "A" reports Stage1 as
// "A_stage_1".
void TutorialLevel::Report(const char* stage) const { MyTutorialAnalytics::Tutorial(_levelName + stage); }

void TutorialLevel::SetTutorialEnabled(bool enabled) const {
    if (TutorialSystem* system = System()) enabled ? system->Enable() : system->Disable();
}

bool TutorialLevel::IsTubeHead(engine::Collider* collider) {
    return collider && collider->gameObject()->GetComponent<TubeHead>();
}

void TutorialLevel::Deactivate(MyTrigger* trigger) {
    if (trigger) trigger->gameObject()->SetActive(false);
}

void TutorialLevel::Activate(MyTrigger* trigger) {
    if (trigger) trigger->gameObject()->SetActive(true);
}

}  // namespace Tutorial
