// What a purchase writes reaches storage in the frame it happens, with the coins it cost;
// other writes wait for the next flush. And the table's rows name the keys the game writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "game/controller/SaveMergeRules.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "game/economy/MoneyHandler.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/shop/ShopItemsStateHandler.h"
#include "game/shop/VIPShopItemsStateHandler.h"
#include "tests/game/support/GameContext.h"

namespace {

using Kind = engine::PrefMergeRules::Kind;

struct Write {
    const char* what;
    std::function<void()> write;
    std::string key;
};

const Write kPurchases[] = {
    {"the coins a spin cost", [] { MoneyHandler::AddMoney(5); MoneyHandler::SaveMoneyData(); }, "DataValue MoneyDataKey"},
    {"a good won on the roulette", [] { ShopItemsStateHandler::SetPurchaseStatus("Cap", true); }, "DataValue Cap"},
    {"a VIP good", [] { VIPShopItemsStateHandler::SetPurchaseStatus("Cap", true); }, "DataValue VIPCapPurchased"},
    {"a VIP video watched", [] { VIPShopItemsStateHandler::SetAdsWatched("Cap", 2); }, "DataValue VIPCapAdsWatched"},
    {"a claimed hat", [] { engine::PlayerPrefs::SetInt(HatDatabase::OpenedKey("Cap"), 1); }, "CapOpened"},
    {"a skin owned", [] { engine::PlayerPrefs::SetInt(SkinDatabase::OpenedKey("Red"), 1); }, "TubeSkinRedOpened"},
    {"the equipped hat", [] { engine::PlayerPrefs::SetString(HatSystem::HatName, "Cap"); }, "HatName"},
    {"the equipped skin", [] { engine::PlayerPrefs::SetString(SkinSystem::SkinName, "Red"); }, "SkinName"},
};

TEST(SaveMergeRules, APurchaseAndItsCoinsAreFlushedAtTheEndOfTheirFrame) {
    for (const Write& w : kPurchases) {
        SCOPED_TRACE(w.what);
        gametest::GameContext ctx;
        const int before = ctx.Store().saveCount();
        w.write();
        EXPECT_EQ(ctx.Store().saved().Find(w.key), nullptr) << "flushed once, at the end of the frame";
        ctx.Step();
        EXPECT_NE(ctx.Store().saved().Find(w.key), nullptr);
        EXPECT_EQ(ctx.Store().saveCount(), before + 1);
    }
}

TEST(SaveMergeRules, ASettingWaitsForTheNextFlush) {
    gametest::GameContext ctx;
    engine::PlayerPrefs::SetInt("Sound", 0);
    ctx.Step();
    EXPECT_EQ(ctx.Store().saved().Find("Sound"), nullptr);
}

TEST(SaveMergeRules, EachKindOfKeyHasItsRule) {
    const auto rules = SaveMergeRules::Table();
    const std::pair<const char*, Kind> keys[] = {
        {"Level", Kind::Progress},
        {"CurrentLevelNumber", Kind::Progress},
        {"AllLevelsCompleted", Kind::Progress},
        {"DataValue MoneyDataKey", Kind::Count},
        {"DataValue VIPCapAdsWatched", Kind::Count},
        {"DataValue VIPCapPurchased", Kind::Flag},
        {"DataValue Cap", Kind::Flag},
        {"CapOpened", Kind::Flag},
        {"TubeSkinRedOpened", Kind::Flag},
        {"Completed3", Kind::Flag},
        {"PrivacyPolicyAccepted", Kind::Flag},
        {"Analytics_SessionCounter", Kind::Count},
        {"HatName", Kind::LastWriter},
        {"BoxUnlockedValue", Kind::LastWriter},
        {"Sound", Kind::LastWriter},
    };
    for (const auto& [key, kind] : keys) EXPECT_EQ(rules.For(key).merge, kind) << key;
    EXPECT_TRUE(rules.For("Level").merge == Kind::Progress && rules.rules().front().pattern == "Level")
        << "the player's level leads the level counters";
}

}  // namespace
