#include "game/core/LevelStarter.h"

#include "engine/base/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelManager.h"

void LevelStarter::Start() {
    LevelManager* manager = _levelManager ? _levelManager.Get() : engine::FindObjectOfType<LevelManager>();
    if (!manager) {
        engine::LogError("LevelStarter: no LevelManager in the scene");
        return;
    }
    manager->LoadLevel();
}

void LevelStarter::Reflect(engine::FieldVisitor& v) { v.Field("_levelManager", _levelManager); }

TUBULA_REGISTER_COMPONENT(LevelStarter)
