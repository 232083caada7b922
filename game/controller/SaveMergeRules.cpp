#include "game/controller/SaveMergeRules.h"

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "game/core/Constants.h"
#include "game/core/DataValueSavable.h"
#include "game/economy/BoxSystem.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "game/economy/MoneyHandler.h"
#include "game/economy/SkinSystem.h"
#include "game/services/MyAnalyticsManager.h"
#include "game/services/MyPoliciesHandler.h"
#include "game/shop/VIPShopItemsStateHandler.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

using Kind = engine::PrefMergeRules::Kind;
using Keys = Constants::PlayerPrefsKeys;

std::string Savable(const std::string& key) { return std::string(DataValueSavable<int>::KeyPrefix) + key; }

}  // namespace

engine::PrefMergeRules SaveMergeRules::Table() {
    constexpr bool kAtOnce = true;
    // First match wins; keys no row names (sound, vibration, colour-blind symbols, the fps
    // counter, tutorial step flags, the previous level's name) are last-writer settings.
    return engine::PrefMergeRules({
        // The level counters: the copy further on keeps all three ("Level" decides).
        {Keys::PLAYER_LEVEL, Kind::Progress},
        {Keys::CURRENT_LEVEL_NUMBER, Kind::Progress},
        {Keys::ALL_LEVELS_COMPLETED, Kind::Progress},
        // Coins: both copies' earnings and spendings count.
        {Savable(MoneyHandler::SaveKey), Kind::Count, kAtOnce},
        // The VIP tab: videos watched add up, an unlocked good stays unlocked.
        {Savable("VIP*") + VIPShopItemsStateHandler::AdsWatched, Kind::Count, kAtOnce},
        {Savable("VIP*") + VIPShopItemsStateHandler::Purchased, Kind::Flag, kAtOnce},
        // Every other savable is a roulette good's ownership flag.
        {Savable("*"), Kind::Flag, kAtOnce},
        // Hats and skins owned (the box's claimed hat, a handed-out skin): "...Opened".
        {std::string("*") + HatDatabase::Opened, Kind::Flag, kAtOnce},
        // The equipped good: the copy that saves last chose last.
        {HatSystem::HatName, Kind::LastWriter, kAtOnce},
        {SkinSystem::SkinName, Kind::LastWriter, kAtOnce},
        // The hat box's hat and fill travel as the saving copy has them.
        {BoxSystem::BoxHatName, Kind::LastWriter},
        {BoxSystem::BoxUnlockedValue, Kind::LastWriter},
        {std::string(Tutorial::TutorialSystem::CompletedKey) + "*", Kind::Flag},
        {Corvanta::Scripts::PolicesPopUp::MyPoliciesHandler::PrivacyPolicyAcceptedWord, Kind::Flag},
        {Corvanta::Scripts::PolicesPopUp::MyPoliciesHandler::TermsOfServiceAcceptedWord, Kind::Flag},
        {Corvanta::Scripts::MyAnalytics::MyAnalyticsManager::SessionCounterKey, Kind::Count},
        {Corvanta::Scripts::MyAnalytics::MyAnalyticsManager::TotalLevelStartCounterKey, Kind::Count},
        {Corvanta::Scripts::MyAnalytics::MyAnalyticsManager::LevelIncrementalNumberKey, Kind::Count},
    });
}

namespace {
[[maybe_unused]] const bool kInstalled = (engine::PlayerPrefs::SetMergeRules(SaveMergeRules::Table()), true);
}  // namespace
