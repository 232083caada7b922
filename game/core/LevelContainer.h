#pragma once
// The level catalogue: level templates in playing order (index i is level number i + 1) and
// the debug level used for every load when isDebug is set. One for the game, loaded from Path.
// A level file that cannot be loaded is reported and its entry left null, so the others stay
// playable; the level manager skips it.
#include <memory>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"

class LevelContainer : public engine::Asset {
public:
    static constexpr const char* Path = "Resources/LevelContainer";
    // The shared catalogue; null (after a logged error) when it cannot be loaded.
    static std::shared_ptr<LevelContainer> Load();

    const std::vector<std::shared_ptr<engine::Prefab>>& Levels() const { return levels; }
    bool IsDebug() const { return isDebug; }
    const std::shared_ptr<engine::Prefab>& DebugLevel() const { return debugLevel; }
    // The number catalogue entry `index` carries (index + 1); 0 outside the catalogue.
    int NumberOf(int index) const;

    // Gives every template its number; runs when the asset is loaded or edited.
    void UpdateLevelNumbers();

    // Code-built catalogues (tests, tools).
    void SetLevels(std::vector<std::shared_ptr<engine::Prefab>> templates);
    void SetDebug(bool debug, std::shared_ptr<engine::Prefab> debugTemplate);

    void Reflect(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override { UpdateLevelNumbers(); }
    bool SkipsBrokenEntries() const override { return true; }

private:
    bool isDebug = false;
    std::shared_ptr<engine::Prefab> debugLevel;
    std::vector<std::shared_ptr<engine::Prefab>> levels;
    std::vector<int> _numbers;  // the number of each template, as UpdateLevelNumbers set it
};
