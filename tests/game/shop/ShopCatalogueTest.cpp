// The shop's catalogue and stored flags: the keys each tab writes, a VIP good's video count,
// the check that drops repeated names when a list loads, and the catalogue the game ships.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>

#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "game/economy/HatData.h"
#include "game/economy/SkinDatabase.h"
#include "game/shop/HatShopItemData.h"
#include "game/shop/ShopItemDataList.h"
#include "game/shop/ShopItemsStateHandler.h"
#include "game/shop/SkinShopItemData.h"
#include "game/shop/VIPShopItem.h"
#include "game/shop/VIPShopItemsStateHandler.h"
#include "game/tube/TubeSkin.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

// The stored names are spelled out here because changing them would orphan flags already saved on
// players' devices. A roulette good is stored under its bare name, while a VIP good gets VIP
// before the name and Purchased or AdsWatched after it.
TEST(ShopFlags, EachTabStoresItsOwnKeysAndReadsThemBackAfterARestart) {
    gametest::GameContext ctx;
    struct Case {
        const char* key;  // as stored in the preference store
        int value;
        void (*write)();
    };
    const Case cases[] = {
        {"DataValue Crown", 1, [] { ShopItemsStateHandler::SetPurchaseStatus("Crown", true); }},
        {"DataValue VIPCrownPurchased", 1, [] { VIPShopItemsStateHandler::SetPurchaseStatus("Crown", true); }},
        {"DataValue VIPCrownAdsWatched", 2, [] { VIPShopItemsStateHandler::SetAdsWatched("Crown", 2); }},
        {"DataValue Zebra", 0, [] { ShopItemsStateHandler::SetPurchaseStatus("Zebra", false); }},
    };
    for (const Case& c : cases) {
        c.write();
        // HasKey is checked as well as the value, since GetInt gives 0 for a missing key by
        // default. Zebra's false has to be written as a real 0, not left out.
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.value) << c.key;
    }
    // The roulette flag and the VIP flag of one good are apart.
    VIPShopItemsStateHandler::ResetState();
    // Both handlers are reset to stand for a restart, so the answers below have to come from the
    // preference store. Crown is still owned in the roulette after its VIP key is deleted, which
    // shows that neither flag is read for the other.
    ShopItemsStateHandler::ResetState();
    PlayerPrefs::DeleteKey("DataValue VIPCrownPurchased");
    EXPECT_TRUE(ShopItemsStateHandler::IsPurchased("Crown"));
    EXPECT_FALSE(VIPShopItemsStateHandler::IsPurchased("Crown"));
    EXPECT_EQ(VIPShopItemsStateHandler::GetAdsWatched("Crown"), 2);
    EXPECT_FALSE(ShopItemsStateHandler::IsPurchased("Zebra")) << "a stored 0 reads as not owned";
    EXPECT_FALSE(ShopItemsStateHandler::IsPurchased("Never"));
}

TEST(VIPShopItem, TheRequiredVideoOwnsItAndEveryVideoIsCounted) {
    // Three videos are required, one has been watched and the good isn't owned. The first call
    // makes two, which is too few, and the second makes three and buys it.
    VIPShopItem item("icon", nullptr, true, 3, 1, false);
    std::vector<int> counts;
    int purchased = 0;
    auto a = item.AdsWatchedChanged.Add([&](int n) { counts.push_back(n); });
    auto b = item.Purchased.Add([&] { ++purchased; });
    item.OnWatchedAd();
    EXPECT_FALSE(item.IsPurchased());
    item.OnWatchedAd();
    EXPECT_TRUE(item.IsPurchased());
    // A further purchase of an owned good changes nothing and raises no event, so the counter
    // stays at 1.
    item.Purchase();
    EXPECT_EQ(counts, (std::vector<int>{2, 3}));
    EXPECT_EQ(purchased, 1) << "Purchased is raised once";
}

TEST(ShopItemDataList, ARepeatedNameIsDroppedWhenTheListLoadsWithAnErrorNamingFileAndEntry) {
    gametest::GameContext ctx;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("tubula-shop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "goods");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before the list is loaded.
    auto write = [&](const std::string& path, const std::string& text) { std::ofstream(root / path) << text; };
    write("cap.json", R"({"type": "HatData", "_name": "Cap"})");
    write("crown.json", R"({"type": "HatData", "_name": "Crown"})");
    write("goods/cap.json", R"({"type": "HatShopItemData", "_hatData": "asset:cap.json", "_icon": "a.png"})");
    // Points at the same hat as the first file but has another icon. The goods take their name
    // from the hat, so this one repeats Cap, and the icon tells which of the two was kept.
    write("goods/cap2.json", R"({"type": "HatShopItemData", "_hatData": "asset:cap.json", "_icon": "b.png"})");
    write("goods/crown.json", R"({"type": "HatShopItemData", "_hatData": "asset:crown.json", "_icon": "c.png"})");
    // Covers two kinds of repeat: a different file with a name already taken, and the same file
    // listed twice.
    write("list.json", R"({"type": "ShopItemDataList", "_shopItemData": ["asset:goods/cap.json",
        "asset:goods/crown.json", "asset:goods/cap2.json", "asset:goods/crown.json"]})");
    engine::AssetDatabase::Reset(root.string());
    auto list = engine::AssetDatabase::Current().Load<ShopItemDataList>("list.json");
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    for (const auto& item : list->Data()) names.push_back(item->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cap", "Crown"}));
    EXPECT_EQ(list->Data()[0]->Icon(), "a.png") << "the first of a name stays";
    EXPECT_TRUE(ctx.log.Contains(
        "list.json: _shopItemData[2]: Предмет с именем \"Cap\" уже находится в списке. Измените название предмета."));
    // The index in the message is the entry's place in the file, not in the shortened list: the
    // repeated Crown is reported as 3 although just two goods remain.
    EXPECT_TRUE(ctx.log.Contains("list.json: _shopItemData[3]: Предмет с именем \"Crown\""));
    std::filesystem::remove_all(root);
}

TEST(ShopCatalogueContent, TheShippedListsFillTwoRoulettePagesAndAVipPageWithDistinctGoods) {
    gametest::GameContext ctx;
    auto& assets = engine::AssetDatabase::Current();
    auto roulette = assets.Load<ShopItemDataList>("shop/RulleteItems.json");
    auto vip = assets.Load<ShopItemDataList>("shop/VipItems.json");
    ASSERT_TRUE(roulette && vip);
    // A page holds nine goods, so ten or more are needed to open a second one.
    EXPECT_GT(roulette->Data().size(), 9u) << "two pages";
    EXPECT_GE(vip->Data().size(), 1u);
    EXPECT_LE(vip->Data().size(), 9u) << "one page";
    for (const auto* list : {roulette.get(), vip.get()})
        for (const auto& good : list->Data()) {
            ASSERT_TRUE(good);
            EXPECT_FALSE(good->Name().empty());
            EXPECT_TRUE(good->Model()) << good->Name() << " has something to show on the stand";
            EXPECT_TRUE(std::filesystem::exists(gametest::GameContext::ContentRoot() + "/" + good->Icon())) << good->Icon();
            // The kind of good is told by its class, and the turning flag has to be the opposite
            // of it in both lists.
            const bool isSkin = dynamic_cast<SkinShopItemData*>(good.get()) != nullptr;
            EXPECT_EQ(good->ShouldRotateOnStand(), !isSkin) << good->Name() << ": hats turn, skins stand still";
        }
    // The loader drops repeats and carries on, so the sizes alone wouldn't reveal one. The log
    // shows whether any entry was dropped.
    EXPECT_FALSE(ctx.log.Contains("уже находится в списке"));

    auto skins = assets.Load<SkinDatabase>("skins/SkinDatabase.json");
    ASSERT_TRUE(skins);
    // Holds the names of skins that have a texture. Being a set, it counts a repeated name once,
    // so eight here means eight different patterned skins.
    std::set<std::string> textures;
    for (const auto& skin : skins->Data())
        if (skin->Texture()) textures.insert(skin->Name());
    EXPECT_GE(skins->Data().size(), 8u);
    EXPECT_GE(textures.size(), 8u) << "patterned skins";
}
