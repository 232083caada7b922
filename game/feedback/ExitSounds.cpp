/*
 * Restarts the chime each time a tube of the current level connects to its exit. Waking subscribes
 * to level loads, and each load replaces the per-tube subscriptions with those of the new level.
 * The manager has to be set before Awake, which is the one place it is subscribed to.
 */
#include "game/feedback/ExitSounds.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/PlayFromStart.h"
#include "game/tube/Tube.h"

void ExitSounds::Awake() {
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
}

void ExitSounds::LevelManager_OnLevelLoaded() {
    // Dropped before the level check, so a load that leaves no current level keeps no old tube
    // bound.
    _tubeEvents.clear();
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    for (Tube* tube : level->Tubes())
        _tubeEvents.push_back(tube->ConnectedToExit.Add([this](TubeExit*) { feedback::PlayFromStart(_connectedAudioSource); }));
}

void ExitSounds::SetUp(LevelManager* levelManager, engine::AudioSource* connected) {
    _levelManager.Reset(levelManager);
    _connectedAudioSource.Reset(connected);
}

void ExitSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_connectedAudioSource", _connectedAudioSource);
}

TUBULA_REGISTER_COMPONENT(ExitSounds)
