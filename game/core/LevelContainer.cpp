/*
 * Level numbers live in _numbers, parallel to levels, so code that replaces levels must renumber,
 * as SetLevels and the deserialising hook do.
 */
#include "game/core/LevelContainer.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"

std::shared_ptr<LevelContainer> LevelContainer::Load() { return engine::AssetDatabase::Current().Load<LevelContainer>(Path); }

// With three levels, index 2 gives 3, while -1 and 3 give 0, which no entry carries.
int LevelContainer::NumberOf(int index) const {
    return index >= 0 && index < static_cast<int>(_numbers.size()) ? _numbers[static_cast<std::size_t>(index)] : 0;
}

void LevelContainer::UpdateLevelNumbers() {
    _numbers.resize(levels.size());
    // Null entries are numbered too, so a broken level does not shift the ones after it.
    for (std::size_t i = 0; i < levels.size(); ++i) _numbers[i] = static_cast<int>(i) + 1;
}

void LevelContainer::SetLevels(std::vector<std::shared_ptr<engine::Prefab>> templates) {
    levels = std::move(templates);
    UpdateLevelNumbers();
}

void LevelContainer::SetDebug(bool debug, std::shared_ptr<engine::Prefab> debugTemplate) {
    isDebug = debug;
    debugLevel = std::move(debugTemplate);
}

void LevelContainer::Reflect(engine::FieldVisitor& v) {
    v.Field("isDebug", isDebug);
    v.Field("debugLevel", debugLevel);
    v.Field("levels", levels);
}

TUBULA_REGISTER_ASSET(LevelContainer)
