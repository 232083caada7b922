#include "game/core/LevelStarter.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelManager.h"

void LevelStarter::Start() {
    if (!_levelManager) _levelManager = engine::FindObjectOfType<LevelManager>();
    LevelManager* manager = _levelManager.Get();
    if (!manager) {
        engine::LogError("LevelStarter: no LevelManager in the scene");
        return;
    }
    _levelCompleted = manager->OnLevelCompleted.Add([this] { LevelManager_OnLevelCompleted(); });
    manager->LoadLevel();
}

// The manager may outlive this starter to the end of the frame.
void LevelStarter::OnDestroy() { _levelCompleted.Reset(); }

void LevelStarter::LevelManager_OnLevelCompleted() {
    // The manager has advanced the counters already; LoadLevel opens what they now name.
    Invoke("LoadNextLevel", _nextLevelDelay, [this] {
        if (LevelManager* manager = _levelManager.Get()) manager->LoadLevel();
    });
}

void LevelStarter::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_nextLevelDelay", _nextLevelDelay);
}

TUBULA_REGISTER_COMPONENT(LevelStarter)
