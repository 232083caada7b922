/*
 * Picks the worn skin on Awake and records later changes in the preference store. The lookup goes
 * through SkinDatabase::Get, so the skin picked here also becomes owned.
 */
#include "game/economy/SkinSystem.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/economy/SkinDatabase.h"
#include "game/tube/TubeSkin.h"

void SkinSystem::Awake() {
    if (!_database) {
        engine::LogError("SkinSystem: no skin database is set; tubes cannot be dressed");
        return;
    }
    // Without a stored name the default is worn and written; a stored name that falls back to
    // entry 0 leaves the key as it is.
    if (!engine::PlayerPrefs::HasKey(SkinName))
        SetCurrentTubeSkin(_database->Get("Default"));
    else
        _currentSkinData = _database->Get(engine::PlayerPrefs::GetString(SkinName));
}

void SkinSystem::SetCurrentTubeSkin(std::shared_ptr<TubeSkin> skin) {
    if (skin == _currentSkinData) return;
    _currentSkinData = std::move(skin);
    if (_currentSkinData) engine::PlayerPrefs::SetString(SkinName, _currentSkinData->Name());
}

void SkinSystem::Reflect(engine::FieldVisitor& v) {
    v.Field("_database", _database);
    v.Field("_levelManager", _levelManager);
}

TUBULA_REGISTER_COMPONENT(SkinSystem)
