/*
 * Finds hats by name, by chance or in catalogue order, and keeps ownership as one integer
 * preference per hat name. The flags are read afresh in each search, so OpenHat and CloseHat count
 * from the next draw on. Null entries are skipped by the name and unowned searches.
 */
#include "game/economy/HatDatabase.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "game/economy/HatData.h"

// The key is built from the name, so renaming a hat leaves its ownership behind under the old key.
std::string HatDatabase::OpenedKey(const std::string& name) { return name + Opened; }

std::shared_ptr<HatData> HatDatabase::First() const {
    if (_data.empty() || !_data.front()) {
        engine::LogError("HatDatabase: the hat catalogue has no fallback hat (entry 0)");
        return nullptr;
    }
    return _data.front();
}

std::shared_ptr<HatData> HatDatabase::Get(const std::string& name) const {
    for (const auto& hat : _data)
        if (hat && hat->Name() == name) return hat;
    return First();
}

std::shared_ptr<HatData> HatDatabase::GetRandom() const {
    engine::Random& random = _random ? *_random : engine::Random::Shared();
    std::vector<std::shared_ptr<HatData>> unowned;
    // Writing i + 1 < size() leaves out the last entry and also holds for an empty list, where
    // size() - 1 would wrap around. With four hats, entries 0 to 2 are candidates.
    for (std::size_t i = 0; i + 1 < _data.size(); ++i)
        if (_data[i] && !HatWasOpened(_data[i]->Name())) unowned.push_back(_data[i]);
    if (!unowned.empty()) return unowned[static_cast<std::size_t>(random.Range(0, static_cast<int>(unowned.size())))];
    if (_data.empty()) return First();
    // This draw covers the whole catalogue, owned hats and null entries included, so callers must
    // accept null.
    return _data[static_cast<std::size_t>(random.Range(0, static_cast<int>(_data.size())))];
}

std::shared_ptr<HatData> HatDatabase::GetNextAfterOrDefault(const std::string& hatName) const {
    for (std::size_t i = 0; i + 1 < _data.size(); ++i)
        if (_data[i] && _data[i]->Name() != hatName && !HatWasOpened(_data[i]->Name())) return _data[i];
    return First();
}

// A hat without a stored flag reads as 0 and counts as unowned.
bool HatDatabase::HatWasOpened(const std::string& name) const { return engine::PlayerPrefs::GetInt(OpenedKey(name), 0) == 1; }
void HatDatabase::OpenHat(const std::string& name) { engine::PlayerPrefs::SetInt(OpenedKey(name), 1); }
void HatDatabase::CloseHat(const std::string& name) { engine::PlayerPrefs::SetInt(OpenedKey(name), 0); }

void HatDatabase::Reflect(engine::FieldVisitor& v) { v.Field("_data", _data); }

// Reports only and changes nothing; the inner loop looks at earlier entries, so each pair is
// compared once.
void HatDatabase::OnAfterDeserialize() {
    // Names are storage keys: two hats of one name would share an ownership flag.
    for (std::size_t i = 0; i < _data.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_data[i] && _data[j] && _data[i]->Name() == _data[j]->Name())
                engine::LogError("HatDatabase: hat name \"", _data[i]->Name(), "\" is used twice; the first one wins");
}

TUBULA_REGISTER_ASSET(HatDatabase)
