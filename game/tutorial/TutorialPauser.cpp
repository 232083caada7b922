#include "game/tutorial/TutorialPauser.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelManager.h"
#include "game/services/MyPoliciesPopUp.h"
#include "game/tutorial/TutorialSystem.h"

TUBULA_REGISTER_COMPONENT(TutorialPauser)

void TutorialPauser::Reflect(engine::FieldVisitor& v) { v.Field("_levelManager", _levelManager); }

void TutorialPauser::Awake() {
    if (!_levelManager) _levelManager.Reset(engine::FindObjectOfType<LevelManager>());
    if (LevelManager* manager = _levelManager.Get()) _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void TutorialPauser::OnDestroy() {
    _loaded.Reset();
    _accepted.Reset();
}

void TutorialPauser::OnLevelLoaded() {
    using Corvanta::Scripts::PolicesPopUp::MyPoliciesPopUp;
    auto* popUp = engine::FindObjectOfType<MyPoliciesPopUp>();
    if (!popUp) return;
    auto* tutorial = engine::FindObjectOfType<Tutorial::TutorialSystem>();
    if (!tutorial) return;
    tutorial->StopCurrentPartAnimation();
    _tutorial.Reset(tutorial);
    // One pending start at a time: a later level load replaces the earlier one's.
    _accepted = popUp->Accepted.Add([this] {
        if (Tutorial::TutorialSystem* t = _tutorial.Get()) t->StartCurrentPartAnimation();
        _accepted.Reset();
    });
}
