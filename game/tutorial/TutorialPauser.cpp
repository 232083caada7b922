/*
 * Holds back the current hint of a loaded level until the player accepts the consent pop-up. Awake
 * finds a LevelManager if none was set and subscribes to its level loads; a load then stops the
 * hint's animation and waits for the pop-up's Accepted event to start it again. With no pop-up or
 * no tutorial in the scene, the load changes nothing. OnDestroy drops both subscriptions because
 * their lambdas capture this.
 */
#include "game/tutorial/TutorialPauser.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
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
    // The loaded level's own tutorial first: a level being replaced may still be around.
    Tutorial::TutorialSystem* tutorial = nullptr;
    if (LevelManager* manager = _levelManager.Get(); manager && manager->CurrentLevel())
        tutorial = manager->CurrentLevel()->gameObject()->GetComponentInChildren<Tutorial::TutorialSystem>();
    if (!tutorial) tutorial = engine::FindObjectOfType<Tutorial::TutorialSystem>();
    if (!tutorial) return;
    tutorial->StopCurrentPartAnimation();
    // Kept as a Ref and looked up again on acceptance, because the tutorial may be gone by then.
    _tutorial.Reset(tutorial);
    // One pending start at a time: a later level load replaces the earlier one's.
    _accepted = popUp->Accepted.Add([this] {
        if (Tutorial::TutorialSystem* t = _tutorial.Get()) t->StartCurrentPartAnimation();
        _accepted.Reset();
    });
}
