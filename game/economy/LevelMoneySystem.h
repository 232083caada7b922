#pragma once
// Counts the coins picked up in the level in play. A completed level keeps them (and saves
// the wallet); a level left unfinished (restart, reload) gives them back when the next one
// loads.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;

class LevelMoneySystem : public engine::Component {
public:
    bool LevelCompleted() const { return _levelCompleted; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void LevelManager_OnLevelLoaded();
    void LevelManager_OnLevelCompleted();

    engine::Ref<LevelManager> _levelManager;
    int _collectedCoins = 0;
    bool _levelCompleted = false;
    engine::Subscription _loaded, _completed;
    std::vector<engine::Subscription> _coins;
};
