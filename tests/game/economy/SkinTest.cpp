/*
 * Checks which tube skin is worn and which skins are owned, both kept in PlayerPrefs. A SkinSystem
 * created over a catalogue reads "SkinName", asks the SkinDatabase for that skin and wears the
 * result. The database marks what it hands out as owned, so wearing a skin also opens it. Most
 * tests use small catalogues built in memory, where the order of names matters because entry 0 is
 * the fallback. The last two load catalogues from files, one the game's own and one with a broken
 * entry. Stored values have to be in place before the system is created, since it reads them at
 * its start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/TubeSkin.h"
#include "tests/engine/data/TempDir.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

class SkinTest : public ::testing::Test {
protected:
    // Just a name and no materials, which is enough for look-ups and ownership.
    static std::shared_ptr<TubeSkin> Skin(const std::string& name) {
        auto s = std::make_shared<TubeSkin>();
        s->SetName(name);
        return s;
    }
    static std::shared_ptr<SkinDatabase> Database(std::vector<std::string> names) {
        auto db = std::make_shared<SkinDatabase>();
        std::vector<std::shared_ptr<TubeSkin>> data;
        for (const auto& n : names) data.push_back(Skin(n));
        db->SetData(data);
        return db;
    }
    // A skin system created over `db`, as the scene creates it.
    SkinSystem* Create(std::shared_ptr<SkinDatabase> db) {
        // The database is set before the batch receives the root, so the system has its catalogue
        // by the time it starts.
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Skins");
        auto* system = go->AddComponent<SkinSystem>();
        system->SetDatabase(std::move(db));
        batch.AddRoot(go);
        return system;
    }

    gametest::GameContext ctx;
};

TEST_F(SkinTest, FirstStartWearsDefaultAndOwnsIt) {
    // "Default" is deliberately not first, so wearing it shows a choice by name and not by
    // position.
    auto db = Database({"Zebra", "Default", "Candy"});
    SkinSystem* system = Create(db);
    ASSERT_NE(system->CurrentTubeSkin(), nullptr);
    EXPECT_EQ(system->CurrentTubeSkin()->Name(), "Default");
    // The first start stores its choice, unlike the hat system, which leaves its key unset.
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Default");
    // The ownership key is "TubeSkin", the skin's name and "Opened", with 1 meaning owned.
    EXPECT_EQ(PlayerPrefs::GetInt("TubeSkinDefaultOpened"), 1);
    EXPECT_FALSE(db->SkinWasOpened("Zebra"));
}

TEST_F(SkinTest, WithoutADefaultSkinEntryZeroIsWornAndOwned) {
    auto db = Database({"Zebra", "Candy"});
    SkinSystem* system = Create(db);
    // The pointers are compared, so it must be the catalogue's own skin and not a copy with the
    // same name.
    EXPECT_EQ(system->CurrentTubeSkin(), db->Data()[0]);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Zebra");
    EXPECT_TRUE(db->SkinWasOpened("Zebra"));
}

TEST_F(SkinTest, StoredNameOutsideTheCatalogueWearsEntryZeroWithoutRewritingTheName) {
    PlayerPrefs::SetString("SkinName", "Retired");
    // "Default" is present but not used: it is the choice for a missing key, while an unknown name
    // gives entry 0, here "Zebra".
    auto db = Database({"Zebra", "Default"});
    SkinSystem* system = Create(db);
    EXPECT_EQ(system->CurrentTubeSkin(), db->Data()[0]);
    EXPECT_TRUE(db->SkinWasOpened("Zebra"));
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Retired");
}

TEST_F(SkinTest, StoredNameIsWornOnTheNextStart) {
    PlayerPrefs::SetString("SkinName", "Candy");
    auto db = Database({"Default", "Candy"});
    EXPECT_EQ(Create(db)->CurrentTubeSkin(), db->Data()[1]);
}

TEST_F(SkinTest, WearingStoresTheNameOnlyWhenTheSkinChanges) {
    auto db = Database({"Default", "Candy"});
    SkinSystem* system = Create(db);
    system->SetCurrentTubeSkin(db->Data()[1]);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Candy");
    // Writing the same skin again stores nothing: a value changed behind its back survives.
    PlayerPrefs::SetString("SkinName", "Marker");
    system->SetCurrentTubeSkin(db->Data()[1]);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Marker");
}

TEST_F(SkinTest, GetMatchesNamesExactlyAndOwnsWhatItHandsOut) {
    auto db = Database({"Default", "Candy"});
    // The case differs, so the look-up misses and returns entry 0. The skin handed out becomes
    // owned, not the one asked for: "Default" is opened and "Candy" stays closed.
    EXPECT_EQ(db->Get("candy"), db->Data()[0]);
    EXPECT_TRUE(db->SkinWasOpened("Default"));
    EXPECT_FALSE(db->SkinWasOpened("Candy"));
    EXPECT_EQ(db->Get("Candy"), db->Data()[1]);
    EXPECT_TRUE(db->SkinWasOpened("Candy"));
}

TEST_F(SkinTest, OwnershipFlagsFollowTheExactOneRule) {
    auto db = Database({"Default"});
    EXPECT_FALSE(db->SkinWasOpened("Candy"));
    db->OpenSkin("Candy");
    EXPECT_EQ(PlayerPrefs::GetInt("TubeSkinCandyOpened"), 1);
    EXPECT_TRUE(db->SkinWasOpened("Candy"));
    db->CloseSkin("Candy");
    EXPECT_EQ(PlayerPrefs::GetInt("TubeSkinCandyOpened"), 0);
    EXPECT_FALSE(db->SkinWasOpened("Candy"));
    // Ownership is a comparison with 1, not a test for non-zero, so 2 counts as not owned.
    PlayerPrefs::SetInt("TubeSkinCandyOpened", 2);
    EXPECT_FALSE(db->SkinWasOpened("Candy"));
}

TEST_F(SkinTest, EmptyCatalogueWearsNothingAndSaysSo) {
    SkinSystem* system = Create(Database({}));
    EXPECT_EQ(system->CurrentTubeSkin(), nullptr);
    // With no skin to wear there is no name to store, so the key stays absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("SkinName"));
    EXPECT_TRUE(ctx.log.Contains("no fallback skin"));
}

TEST_F(SkinTest, ShippedCatalogueHasDefaultAndPatternsOfOneToFour) {
    auto db = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->Data().size(), 4u);
    std::set<std::size_t> patterns;
    std::set<std::string> names;
    for (const auto& skin : db->Data()) {
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->Materials().empty()) << skin->Name();
        patterns.insert(skin->Materials().size());
        EXPECT_TRUE(names.insert(skin->Name()).second) << "duplicate " << skin->Name();
    }
    EXPECT_TRUE(names.count("Default"));
    // The set holds the different material counts found. Equality demands that each length from 1
    // to 4 occurs and that no other does.
    EXPECT_EQ(patterns, (std::set<std::size_t>{1, 2, 3, 4}));
}

TEST(SkinDatabase, ABrokenSkinFileLeavesTheOthersWearable) {
    gametest::GameContext ctx;
    engine::testing::TempDir content;
    std::filesystem::create_directories(content.File("skins"));
    // The broken skin is listed first on purpose, so that entry 0 itself is the one missing.
    content.Write("skins/Db.json", R"({"type": "SkinDatabase", "_data": ["asset:skins/Bad.json", "asset:skins/Good.json"]})");
    // The name is a number where text is expected, which makes this skin fail to load.
    content.Write("skins/Bad.json", R"({"type": "TubeSkin", "_name": 5})");
    content.Write("skins/Good.json", R"({"type": "TubeSkin", "_name": "Good"})");
    engine::AssetDatabase::Reset(content.str());
    auto skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/Db.json");
    // Current() is global, so the normal content is restored before the first ASSERT, which could
    // otherwise leave the test with the temporary folder still in use. The loaded catalogue is
    // held by its own pointer.
    engine::AssetDatabase::Reset();
    ASSERT_NE(skins, nullptr);
    // A failed skin keeps its place as null, so the entries behind it do not move up. Code that
    // walks Data() has to expect nulls.
    EXPECT_EQ(skins->Data()[0], nullptr);
    ASSERT_NE(skins->Get("Anything"), nullptr) << "the first skin that loaded stands in for entry 0";
    EXPECT_EQ(skins->Get("Anything")->Name(), "Good");
    EXPECT_TRUE(ctx.log.Contains("skins/Bad.json"));
}
