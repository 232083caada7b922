/*
 * Awake ties the three pointer handlers to the touch surface, and each handler walks the
 * serialized system list, so the order of that list is the priority. A claimed press or drag
 * raises UserInteracted before the later systems are released; an unclaimed one has no further
 * effect here. The tutorial script is looked up again at each level load and hears a claimed drag
 * before UserInteracted is raised. OnDestroy drops the subscriptions, whose callbacks capture this
 * object.
 */
#include "game/input/ScreenClickSystem.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"
#include "game/input/TutorialPointerListener.h"

TUBULA_REGISTER_COMPONENT(ScreenClickSystem)

void ScreenClickSystem::Reflect(engine::FieldVisitor& v) {
    v.Field("_clickZone", _clickZone);
    v.Field("_systems", _systems);
}

void ScreenClickSystem::Awake() {
    if (ScreenClickZone* zone = _clickZone.Get()) {
        _down = zone->PointerDown.Add([this](engine::ui::PointerEventData& e) { OnPointerDown(e); });
        _up = zone->PointerUp.Add([this](engine::ui::PointerEventData& e) { OnPointerUp(e); });
        _drag = zone->Drag.Add([this](engine::ui::PointerEventData& e) { OnDrag(e); });
        _boundZone.Reset(zone);
    }
    _levelManager.Reset(engine::FindObjectOfType<LevelManager>());
    if (LevelManager* manager = _levelManager.Get()) _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void ScreenClickSystem::OnDestroy() {
    _down.Reset();
    _up.Reset();
    _drag.Reset();
    _loaded.Reset();
}

void ScreenClickSystem::OnLevelLoaded() {
    // The loaded level's own script: a level being replaced may still be around this frame.
    TutorialPointerListener* tutorial = nullptr;
    if (LevelManager* manager = _levelManager.Get(); manager && manager->CurrentLevel())
        tutorial = manager->CurrentLevel()->gameObject()->GetComponentInChildren<TutorialPointerListener>();
    // Also stores null when the level has no tutorial script, so the previous level's script stops
    // hearing drags and releases.
    _tutorialLevel.Reset(tutorial);
}

void ScreenClickSystem::TutorialDrag(engine::ui::PointerEventData& e) {
    if (TutorialPointerListener* tutorial = _tutorialLevel.Get()) tutorial->OnDrag(e);
}
void ScreenClickSystem::TutorialPointerUp(engine::ui::PointerEventData& e) {
    if (TutorialPointerListener* tutorial = _tutorialLevel.Get()) tutorial->OnPointerUp(e);
}

// Starts one past the claimer: with four systems and a claim at index 1, systems 2 and 3 get the
// release, while system 0, which was asked first and declined, does not.
void ScreenClickSystem::ReleaseAfter(std::size_t claimer, engine::ui::PointerEventData& e) {
    for (std::size_t j = claimer + 1; j < _systems.size(); ++j)
        if (ScreenClickableSystem* system = _systems[j].Get()) system->OnPointerUp(e);
}

void ScreenClickSystem::OnPointerDown(engine::ui::PointerEventData& e) {
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        ScreenClickableSystem* system = _systems[i].Get();
        // Declining is not the same as ignoring: TubeController hands the press to its joystick
        // and still returns false, so the next system sees it too.
        if (system && system->OnPointerDown(e)) {
            UserInteracted.Raise();
            ReleaseAfter(i, e);
            return;
        }
    }
}

void ScreenClickSystem::OnDrag(engine::ui::PointerEventData& e) {
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        ScreenClickableSystem* system = _systems[i].Get();
        if (system && system->OnDrag(e)) {
            TutorialDrag(e);
            UserInteracted.Raise();
            ReleaseAfter(i, e);
            return;
        }
    }
}

void ScreenClickSystem::OnPointerUp(engine::ui::PointerEventData& e) {
    // The results are ignored, so no system can keep a release from the others.
    for (auto& ref : _systems)
        if (ScreenClickableSystem* system = ref.Get()) system->OnPointerUp(e);
    TutorialPointerUp(e);
}
