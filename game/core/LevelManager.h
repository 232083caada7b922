#pragma once
// Instantiates the level the saved counters name, relays its loading and completion, and
// advances the counters: through the catalogue in order, then at random without repeats.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/RandomNoRepeate.h"
#include "game/core/SharedLevel.h"

class Level;
class LevelContainer;
namespace engine {
class Prefab;
class Transform;
}

class LevelManager : public engine::Component {
public:
    // The level was completed; the counters already point at the next one.
    engine::Event<> OnLevelCompleted;
    engine::Event<> OnLevelNotPassed;
    // A freshly instantiated level is ready (its tubes exist).
    engine::Event<> OnLevelLoaded;
    // A shared level (SharedLevel) was completed; the counters did not move.
    engine::Event<> OnSharedLevelCompleted;

    Level* CurrentLevel() const { return _currentLevel.Get(); }
    const std::vector<std::shared_ptr<engine::Prefab>>& Levels() const;
    int CurrentLevelNumber() const { return currentLevelNumber; }
    RandomNoRepeate& RandomLevelNumber() { return randomLevelNumber; }

    // Loads the level Statistics.CurrentLevelNumber names (or the debug level); while a shared
    // level is in play (one offered since the last load, or the one before), that one again.
    void LoadLevel();
    // True while the level in play is a shared one, outside the catalogue and the counters.
    bool IsPlayingSharedLevel() const { return static_cast<bool>(_shared); }
    const std::string& SharedLevelCode() const { return _shared.code; }
    bool SharedLevelShareable() const { return _shared.shareable; }
    const std::string& SharedLevelCaption() const { return _shared.caption; }
    // The next LoadLevel() plays the player's own level again.
    void LeaveSharedLevel() { _shared = {}; }
    // Loads catalogue entry `id` without touching the counters (developer panel).
    void LoadLevel(int id);
    // Removes the current level; `editor` destroys it at once instead of at the frame's end.
    void UnloadLevel(bool editor);

    void SetLevelContainer(std::shared_ptr<LevelContainer> container);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    // Catalogue entry `index` (-1: the debug level) as the level numbered `number`; false
    // (logged) when it cannot be built.
    bool Instantiate(const std::shared_ptr<engine::Prefab>& levelTemplate, int index, int number);
    // A catalogue index the catalogue holds: the nearest valid one, logged when it differs.
    int ValidIndex(int index) const;
    void IncreaseLevelNumber();
    void LevelLoaded();
    void CurrentLevel_OnLevelCompleted();
    void CurrentLevel_OnLevelLosing();
    void UnsubscribeLevelHandlers();

    std::shared_ptr<LevelContainer> levelContainer;
    engine::Ref<engine::Transform> levelParent;
    int currentLevelNumber = 0;
    RandomNoRepeate randomLevelNumber;
    engine::Ref<Level> _currentLevel;
    SharedLevel::Offered _shared;
    engine::Subscription _levelLoaded, _levelCompleted, _levelLosing;
};
