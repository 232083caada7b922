#include "game/feedback/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelManager.h"
#include "game/core/Settings.h"

void AudioManager::Awake() {
    SetAllMuted(!Settings::SoundEnabled());
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
}

void AudioManager::MuteAudio() {
    Settings::SetSoundEnabled(false);
    SetAllMuted(true);
}

void AudioManager::UnmuteAudio() {
    Settings::SetSoundEnabled(true);
    SetAllMuted(false);
}

// Inactive sources too (a closed window's), so they do not speak up when they are shown.
void AudioManager::SetAllMuted(bool muted) {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) source->SetMute(muted);
}

// Only ever mutes: with sound on, a level's sources start unmuted anyway, and whatever else
// muted a source for a while (an advert) keeps its say.
void AudioManager::LevelManager_OnLevelLoaded() {
    if (!Settings::SoundEnabled()) SetAllMuted(true);
}

void AudioManager::SetUp(LevelManager* levelManager) { _levelManager.Reset(levelManager); }

void AudioManager::Reflect(engine::FieldVisitor& v) { v.Field("_levelManager", _levelManager); }

TUBULA_REGISTER_COMPONENT(AudioManager)
