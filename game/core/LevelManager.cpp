#include "game/core/LevelManager.h"

#include "engine/data/PlayerPrefs.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/Statistics.h"
#include "game/tube/Tube.h"

namespace {

const std::vector<std::shared_ptr<engine::Prefab>> kNoLevels;

std::string DescribeTubes(const Level& level) {
    const auto tubes = level.Tubes();
    std::string names;
    for (Tube* tube : tubes) names += (names.empty() ? "" : ", ") + ToString(tube->TubeColor());
    return std::to_string(tubes.size()) + (tubes.size() == 1 ? " tube" : " tubes") + " (" + names + ")";
}

}  // namespace

const std::vector<std::shared_ptr<engine::Prefab>>& LevelManager::Levels() const {
    return levelContainer ? levelContainer->Levels() : kNoLevels;
}

void LevelManager::Awake() {
    // The catalogue is one asset at a fixed path; the scene may name it or leave it to us.
    if (!levelContainer) levelContainer = LevelContainer::Load();
}

void LevelManager::Start() { randomLevelNumber.Init(static_cast<int>(Levels().size())); }

void LevelManager::OnDestroy() {
    // A level that outlives the manager (its memory lasts to the end of the frame) must not
    // report into it.
    UnsubscribeLevelHandlers();
    _levelLoaded.Reset();
}

void LevelManager::LoadLevel() {
    UnloadLevel(false);
    if (SharedLevel::Waiting()) _shared = SharedLevel::Take();
    if (_shared) {
        // Outside the catalogue: no index, the number its template has; the counters stay.
        if (Instantiate(_shared.level, -1, 0)) return;
        engine::LogError("LevelManager: the shared level could not be built; playing the player's own level");
        _shared = {};
    }
    currentLevelNumber = Statistics::CurrentLevelNumber();
    if (levelContainer && levelContainer->IsDebug()) {
        Instantiate(levelContainer->DebugLevel(), -1, 0);
        return;
    }
    if (Levels().empty()) {
        engine::LogError("LevelManager: the level catalogue is empty; there is nothing to play");
        return;
    }
    // A level that cannot be built is reported and the next one loads: the game stays
    // playable while any level is.
    const int count = static_cast<int>(Levels().size());
    const int first = ValidIndex(currentLevelNumber);
    for (int tried = 0; tried < count; ++tried) {
        const int index = (first + tried) % count;
        if (tried > 0) engine::LogWarning("LevelManager: skipping to catalogue index ", index);
        currentLevelNumber = index;
        if (Instantiate(Levels()[static_cast<std::size_t>(index)], index, index + 1)) return;
    }
    currentLevelNumber = first;
    engine::LogError("LevelManager: no level of the catalogue can be built; there is nothing to play");
}

void LevelManager::LoadLevel(int id) {
    UnloadLevel(false);
    LeaveSharedLevel();
    if (Levels().empty()) {
        engine::LogError("LevelManager: the level catalogue is empty; there is nothing to play");
        return;
    }
    const int index = ValidIndex(id);
    Instantiate(Levels()[static_cast<std::size_t>(index)], index, currentLevelNumber + 1);
}

int LevelManager::ValidIndex(int index) const {
    const int count = static_cast<int>(Levels().size());
    const int valid = std::clamp(index, 0, count - 1);
    if (valid != index)
        engine::LogWarning("LevelManager: catalogue index ", index, " is outside the catalogue of ", count,
                           " levels; loading index ", valid, " instead");
    return valid;
}

bool LevelManager::Instantiate(const std::shared_ptr<engine::Prefab>& levelTemplate, int index, int number) {
    if (!levelTemplate) {
        // Its file could not be loaded with the catalogue; that error named it.
        engine::LogError("LevelManager: level ", number, " could not be loaded");
        return false;
    }
    engine::Transform* parent = levelParent ? levelParent.Get() : transform();
    // The debug level (and a shared one) keeps the number its file gives it.
    const bool debug = index < 0;
    const int templateNumber = debug ? 0 : levelContainer->NumberOf(index);
    // Placed before it wakes, so its tubes build where the level will stay.
    engine::GameObject* root = engine::InstantiateWith(levelTemplate, parent, [&](engine::GameObject& go) {
        go.transform()->SetPosition(parent->position());
        if (auto* level = go.GetComponent<Level>(); level && !debug) level->SetNumber(templateNumber);
    });
    if (!root) {
        engine::LogError("LevelManager: level ", number, " could not be built");
        return false;
    }
    Level* level = root->GetComponent<Level>();
    if (!level) {
        engine::LogError("LevelManager: the level template '", root->name(), "' has no Level component");
        engine::Object::Destroy(root);
        return false;
    }
    _currentLevel.Reset(level);
    if (!debug) level->SetNumber(number);
    _levelLoaded = level->OnLevelLoaded.Add([this] { LevelLoaded(); });
    return true;
}

void LevelManager::LevelLoaded() {
    Level* level = CurrentLevel();
    if (!level) return;
    _levelLoaded.Reset();
    _levelCompleted = level->OnLevelCompleted.Add([this] { CurrentLevel_OnLevelCompleted(); });
    _levelLosing = level->OnLevelLosing.Add([this] { CurrentLevel_OnLevelLosing(); });
    if (_shared)
        engine::Log("Shared level loaded: ", DescribeTubes(*level));
    else
        engine::Log("Level ", level->Number(), " loaded: ", DescribeTubes(*level));
    // A finger still held from the last level lets go here: the joystick hides and the
    // selection unlocks, so the new level's first tube is selected and the next press steers.
    if (auto* events = engine::Engine::Current().FindSystem<engine::ui::EventSystem>()) events->CancelAll();
    OnLevelLoaded.Raise();
}

void LevelManager::CurrentLevel_OnLevelCompleted() {
    UnsubscribeLevelHandlers();
    if (_shared) {
        OnSharedLevelCompleted.Raise();
        return;
    }
    IncreaseLevelNumber();
    // The advanced counters land together in one flush, before anyone hears of the win.
    engine::PlayerPrefs::Save();
    OnLevelCompleted.Raise();
}

void LevelManager::CurrentLevel_OnLevelLosing() {
    UnsubscribeLevelHandlers();
    OnLevelNotPassed.Raise();
}

void LevelManager::UnsubscribeLevelHandlers() {
    _levelCompleted.Reset();
    _levelLosing.Reset();
}

void LevelManager::IncreaseLevelNumber() {
    // The shown number stops at the largest int rather than wrapping to a negative one.
    const int playerLevel = Statistics::PlayerLevel();
    Statistics::SetPlayerLevel(playerLevel < std::numeric_limits<int>::max() ? playerLevel + 1 : playerLevel);
    const int count = static_cast<int>(Levels().size());
    if (Statistics::AllLevelsCompleted()) {
        currentLevelNumber = randomLevelNumber.GetAvailable();
    } else if (currentLevelNumber > count - 2) {
        currentLevelNumber = randomLevelNumber.GetAvailable();
        Statistics::SetAllLevelsCompleted(true);
    } else {
        currentLevelNumber = currentLevelNumber + 1;
    }
    // Only an empty catalogue draws nothing; never store an index outside it.
    currentLevelNumber = std::max(currentLevelNumber, 0);
    Statistics::SetCurrentLevelNumber(currentLevelNumber);
}

void LevelManager::UnloadLevel(bool editor) {
    Level* level = CurrentLevel();
    if (!level) return;
    UnsubscribeLevelHandlers();
    // A level replaced before it reported loading must not report into the next one.
    _levelLoaded.Reset();
    if (editor)
        engine::Object::DestroyImmediate(level->gameObject());
    else
        engine::Object::Destroy(level->gameObject());
}

void LevelManager::SetLevelContainer(std::shared_ptr<LevelContainer> container) { levelContainer = std::move(container); }

void LevelManager::Reflect(engine::FieldVisitor& v) {
    v.Field("levelContainer", levelContainer);
    v.Field("levelParent", levelParent);
}

TUBULA_REGISTER_COMPONENT(LevelManager)
