/*
 * Restores the worn hat from the preference store on Awake and dresses the tube heads after each
 * level load. ReadWornHat sets _currentHatData, and GetCurrentHat makes a new object from its
 * template whenever a head needs one. Choosing another hat only records it; heads are dressed with
 * it at the next load.
 */
#include "game/economy/HatSystem.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/tube/TubeHatParent.h"
#include "game/tube/Hat.h"

TUBULA_REGISTER_COMPONENT(HatSystem)

void HatSystem::SetUp(std::shared_ptr<HatDatabase> database, LevelManager* levelManager) {
    _database = std::move(database);
    _levelManager.Reset(levelManager);
}

void HatSystem::Awake() {
    // The database has to be set before this point, since the stored name is looked up only here.
    ReadWornHat();
    _loaded.Reset();
    if (LevelManager* manager = _levelManager.Get()) _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void HatSystem::ReadWornHat() {
    // Cleared first, so a missing database or an absent key leaves no hat worn.
    _currentHatData = nullptr;
    if (!_database) {
        engine::LogError("HatSystem: no hat database is set; no hat is worn");
        return;
    }
    // A name the catalogue no longer holds falls back to entry 0, without rewriting the key.
    if (engine::PlayerPrefs::HasKey(HatName)) _currentHatData = _database->Get(engine::PlayerPrefs::GetString(HatName));
}

void HatSystem::OnDestroy() { _loaded.Reset(); }

void HatSystem::SetCurrentHatData(std::shared_ptr<HatData> hat) {
    // Compares the objects, not their names.
    if (hat == _currentHatData) return;
    _currentHatData = std::move(hat);
    if (_currentHatData) engine::PlayerPrefs::SetString(HatName, _currentHatData->Name());
}

Hat* HatSystem::GetCurrentHat() const {
    if (!_currentHatData) return nullptr;
    if (!_currentHatData->Template()) {
        engine::LogError("HatSystem: hat \"", _currentHatData->Name(), "\" has no template");
        return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(_currentHatData->Template());
    Hat* hat = instance ? instance->GetComponent<Hat>() : nullptr;
    if (!hat) {
        engine::LogError("HatSystem: the template of hat \"", _currentHatData->Name(), "\" has no Hat component");
        // An instance without a Hat is of no use to the caller and would otherwise stay in the
        // scene.
        if (instance) engine::Object::DestroyImmediate(instance);
    }
    return hat;
}

void HatSystem::OnLevelLoaded() {
    // GetCurrentHat is called inside the loop so that each head gets its own instance; with no hat
    // worn, SetHat receives null.
    for (TubeHatParent* parent : engine::FindObjectsOfType<TubeHatParent>()) parent->SetHat(GetCurrentHat());
}

void HatSystem::Reflect(engine::FieldVisitor& v) {
    v.Field("_database", _database);
    v.Field("_levelManager", _levelManager);
}
