/*
 * Subscribes on Awake to the level manager's completion event and answers it by playing one audio
 * source.
 */
#include "game/feedback/WinSounds.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/LevelManager.h"
#include "game/feedback/PlayFromStart.h"

void WinSounds::Awake() {
    if (LevelManager* manager = _levelManager.Get())
        _levelCompleted = manager->OnLevelCompleted.Add([this] { feedback::PlayFromStart(_winAudioSource); });
}

// The manager must be set before Awake; the audio source is read only when a level is completed.
void WinSounds::SetUp(LevelManager* levelManager, engine::AudioSource* win) {
    _levelManager.Reset(levelManager);
    _winAudioSource.Reset(win);
}

void WinSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_winAudioSource", _winAudioSource);
}

TUBULA_REGISTER_COMPONENT(WinSounds)
