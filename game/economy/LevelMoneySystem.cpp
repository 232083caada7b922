/*
 * Decides at each level load whether the coins of the last attempt stay in the wallet. Coin has
 * already paid them in at pick-up, so the Collected events are only counted here, ready to be
 * taken back if no completion came in between.
 */
#include "game/economy/LevelMoneySystem.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelManager.h"
#include "game/economy/Coin.h"
#include "game/economy/MoneyHandler.h"

TUBULA_REGISTER_COMPONENT(LevelMoneySystem)

void LevelMoneySystem::Reflect(engine::FieldVisitor& v) { v.Field("_levelManager", _levelManager); }

void LevelMoneySystem::Awake() {
    LevelManager* manager = _levelManager.Get();
    if (!manager) return;
    _loaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
    _completed = manager->OnLevelCompleted.Add([this] { LevelManager_OnLevelCompleted(); });
}

void LevelMoneySystem::OnDestroy() {
    _loaded.Reset();
    _completed.Reset();
    _coins.clear();
}

void LevelMoneySystem::LevelManager_OnLevelCompleted() {
    _levelCompleted = true;
    MoneyHandler::SaveMoneyData();
}

void LevelMoneySystem::LevelManager_OnLevelLoaded() {
    // The attempt before this load was abandoned: its coins go back (0 on the first load).
    if (!_levelCompleted) MoneyHandler::TrySubtractMoney(_collectedCoins);
    // Zeroed only after the refund, which needs the old count: 7 coins and a restart ask for 7
    // back.
    _collectedCoins = 0;
    _levelCompleted = false;
    _coins.clear();
    // Only coins found at this moment are counted.
    for (Coin* coin : engine::FindObjectsOfType<Coin>())
        _coins.push_back(coin->Collected.Add([this] { ++_collectedCoins; }));
}
