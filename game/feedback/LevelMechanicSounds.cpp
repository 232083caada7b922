/*
 * Turns events raised by the mechanics under the loaded level into calls on the two scene sound
 * components. Awake resolves those components and subscribes to the level load; each load replaces
 * the old bindings through BindTo, and OnDestroy ends them all. The sound references are read when
 * an event fires, so a missing component means silence, not a failed binding.
 */
#include "game/feedback/LevelMechanicSounds.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/BridgeSounds.h"
#include "game/feedback/InteractableSounds.h"
#include "game/input/Draggable.h"
#include "game/input/Rotatable.h"
#include "game/tube/TubeMovementConstrainer.h"

TUBULA_REGISTER_COMPONENT(LevelMechanicSounds)

void LevelMechanicSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_bridgeSounds", _bridgeSounds);
    v.Field("_interactableSounds", _interactableSounds);
}

void LevelMechanicSounds::SetUp(LevelManager* manager, BridgeSounds* bridge, InteractableSounds* obstacles) {
    _levelManager.Reset(manager);
    _bridgeSounds.Reset(bridge);
    _interactableSounds.Reset(obstacles);
}

void LevelMechanicSounds::Awake() {
    // The scene's sound components when the scene data names none.
    if (!_bridgeSounds) _bridgeSounds.Reset(engine::FindObjectOfType<BridgeSounds>());
    if (!_interactableSounds) _interactableSounds.Reset(engine::FindObjectOfType<InteractableSounds>());
    // Unlike the sound components, the manager is not searched for: when none is set, no level
    // load is heard and BindTo has to be called directly.
    if (LevelManager* manager = _levelManager.Get())
        _loaded = manager->OnLevelLoaded.Add([this] {
            Level* level = _levelManager ? _levelManager->CurrentLevel() : nullptr;
            BindTo(level ? level->gameObject() : nullptr);
        });
}

void LevelMechanicSounds::OnDestroy() {
    // The callbacks capture this, so both the load subscription and the mechanics' bindings have
    // to end with the component.
    _loaded.Reset();
    _bindings.clear();
}

void LevelMechanicSounds::BindTo(engine::GameObject* level) {
    // The previous level's mechanics are gone with it.
    _bindings.clear();
    // The return comes after the clear, so passing null, as the load callback does when there is
    // no current level, unbinds everything.
    if (!level) return;
    for (TubeMovementConstrainer* lane : level->GetComponentsInChildren<TubeMovementConstrainer>()) {
        _bindings.push_back(lane->HeadEntered.Add([this](TubeHead*) {
            if (BridgeSounds* sounds = _bridgeSounds.Get()) sounds->PlayEnterAudio();
        }));
        _bindings.push_back(lane->HeadExited.Add([this](TubeHead*) {
            if (BridgeSounds* sounds = _bridgeSounds.Get()) sounds->PlayExitAudio();
        }));
    }
    for (Draggable* block : level->GetComponentsInChildren<Draggable>())
        _bindings.push_back(block->Slid.Add([this](Draggable*) {
            if (InteractableSounds* sounds = _interactableSounds.Get()) sounds->PlayMovementAudio();
        }));
    for (Rotatable* bar : level->GetComponentsInChildren<Rotatable>())
        _bindings.push_back(bar->TurnDirectionChanged.Add([this](Rotatable*) {
            if (InteractableSounds* sounds = _interactableSounds.Get()) sounds->PlayRotationAudio();
        }));
}
