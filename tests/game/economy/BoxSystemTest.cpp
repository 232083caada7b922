// The box system over the real hat catalogue: storage, the start rule, filling and claiming.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/economy/Box.h"
#include "game/economy/BoxSystem.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "tests/game/support/EventRecorder.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

namespace {

// Runs a hat system and a box system on one object over the real catalogue. A test that needs
// stored values must write them before Start(), because the box is loaded during the frame stepped
// there.
class BoxSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db);
        // A generator with a fixed seed makes the hat picks repeatable from run to run.
        db->SetRandom(&random);
    }
    // Takes back the pointer to random, which is a member of this fixture and is about to be
    // destroyed.
    void TearDown() override { db->SetRandom(nullptr); }

    // The hat and box systems as the scene makes them, after their first frame's Start.
    BoxSystem* Start() {
        {
            engine::ConstructionBatch batch;  // Awake and OnEnable run when it closes
            auto* go = engine::GameObject::Create("Economy");
            hats = go->AddComponent<HatSystem>();
            // SetUp has to be called while the batch is open, so that Awake and OnEnable find the
            // database in place. The hat system comes first because the box system receives a
            // pointer to it.
            hats->SetUp(db, nullptr);
            boxes = go->AddComponent<BoxSystem>();
            boxes->SetUp(db, hats);
            batch.AddRoot(go);
        }
        // Attached after the batch closes but before the first step, so the load is still heard. A
        // repeated Start() gets a new recorder and counts from zero.
        events = std::make_unique<gametest::EventRecorder>();
        events->Listen(boxes->Loaded, "loaded");
        events->Listen(boxes->BoxUnlocked, "unlocked");
        events->Listen(boxes->CurrentBoxChanged, "changed");
        ctx.Step();
        return boxes;
    }
    // Writes the raw entries that the box system loads, as if left by an earlier session.
    void Store(const std::string& hat, int value) {
        PlayerPrefs::SetString("BoxHatName", hat);
        PlayerPrefs::SetInt("BoxUnlockedValue", value);
    }

    gametest::GameContext ctx;
    // Members are initialised in declaration order, so this load runs with ctx already built.
    // SetUp checks that it gave a database.
    std::shared_ptr<HatDatabase> db = engine::AssetDatabase::Current().Load<HatDatabase>("hats/HatDatabase.json");
    engine::Random random{99};
    HatSystem* hats = nullptr;
    BoxSystem* boxes = nullptr;
    std::unique_ptr<gametest::EventRecorder> events;
};

}  // namespace

TEST_F(BoxSystemTest, FreshStorageStartsTheDefaultBoxAtZeroWhoseHatIsEntryZero) {
    Start();
    EXPECT_EQ(boxes->CurrentBox()->HatName(), "Default");
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
    // "Default" is no catalogue name, so Get falls back to entry 0, the TopHat.
    EXPECT_EQ(db->Get(boxes->CurrentBox()->HatName())->Name(), "TopHat");
    EXPECT_EQ(events->Calls(), (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(PlayerPrefs::HasKey("BoxHatName")) << "nothing is stored before the first win";
}

TEST_F(BoxSystemTest, FourWinsGiveEightyTheFifthFillsTheBoxAndEachWinIsStored) {
    Start();
    for (int win = 1; win <= 4; ++win) {
        boxes->OnLevelCompleted();
        // Each win adds 20 and is stored at once: 20, 40, 60, 80.
        EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 20 * win);
    }
    EXPECT_EQ(PlayerPrefs::GetString("BoxHatName"), "Default");
    EXPECT_EQ(events->Count("unlocked"), 0);
    boxes->OnLevelCompleted();
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 100);
    // Five wins give five "changed"; "unlocked" comes just before the last of them.
    EXPECT_EQ(events->Calls(), (std::vector<std::string>{"loaded", "changed", "changed", "changed", "changed", "unlocked", "changed"}));
}

TEST_F(BoxSystemTest, TheRewardAddsTwentyLikeAWin) {
    Store("Cap", 40);
    Start();
    boxes->OnRewarded();
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 60);
    boxes->OnRewarded();
    // From 60 the two rewards lead through 80 to 100, and reaching 100 raises "unlocked" once.
    boxes->OnRewarded();
    EXPECT_TRUE(boxes->CurrentBox()->IsUnlocked());
    EXPECT_EQ(events->Count("unlocked"), 1);
}

TEST_F(BoxSystemTest, AStoredBoxIsLoadedAsItWas) {
    Store("Beanie", 60);
    Start();
    EXPECT_EQ(boxes->CurrentBox()->HatName(), "Beanie");
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 60);
}

TEST_F(BoxSystemTest, AFullBoxLeftUnclaimedIsForfeitedOnTheNextStart) {
    Store("Beanie", 100);
    Start();
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
    EXPECT_NE(boxes->CurrentBox()->HatName(), "Crown") << "the last hat waits while others are unowned";
    EXPECT_EQ(events->Calls(), (std::vector<std::string>{"loaded"})) << "replacing the box raises nothing";
    // Stored again only with the next 20 percent.
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 100);
    // The win stores name and value together, so the new hat and 20 replace Beanie and 100.
    boxes->OnLevelCompleted();
    EXPECT_EQ(PlayerPrefs::GetString("BoxHatName"), boxes->CurrentBox()->HatName());
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 20);
}

TEST_F(BoxSystemTest, ABoxPromisedToTheWornHatStartsOverForAnotherHat) {
    for (int seed = 1; seed <= 30; ++seed) {  // whatever the random pick, never the worn hat
        // Reseeds the generator that the database already points to, so it need not be set again.
        random.InitState(static_cast<std::uint32_t>(seed));
        // "HatName" is the worn hat, while Store writes the hat promised by the box. Making both
        // Cap creates the conflict.
        PlayerPrefs::SetString("HatName", "Cap");
        Store("Cap", 60);
        // Every round creates a new pair of systems, and hats, boxes and events then refer to the
        // newest one.
        Start();
        EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
        EXPECT_NE(boxes->CurrentBox()->HatName(), "Cap") << "seed " << seed;
    }
}

TEST_F(BoxSystemTest, ClaimingOwnsAndWearsTheHatAndStartsABoxForAnother) {
    Store("Flower", 80);
    Start();
    // 80 + 20 = 100 fills the box, so there is something to claim.
    boxes->OnLevelCompleted();
    ASSERT_TRUE(boxes->CurrentBox()->IsUnlocked());
    boxes->ClaimBox();
    EXPECT_TRUE(db->HatWasOpened("Flower"));
    ASSERT_TRUE(hats->CurrentHatData());
    EXPECT_EQ(hats->CurrentHatData()->Name(), "Flower");
    EXPECT_EQ(PlayerPrefs::GetString("HatName"), "Flower");
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
    EXPECT_NE(boxes->CurrentBox()->HatName(), "Flower");
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 100) << "the new box is stored with its first 20";
}

TEST_F(BoxSystemTest, ClaimingABoxWhoseHatLeftTheCatalogueGivesEntryZero) {
    // The unknown name is kept while the box fills from 80 to 100; on claiming, entry 0 is given
    // in its place.
    Store("Sombrero", 80);
    Start();
    boxes->OnLevelCompleted();
    boxes->ClaimBox();
    EXPECT_TRUE(db->HatWasOpened("TopHat"));
    EXPECT_EQ(hats->CurrentHatData()->Name(), "TopHat");
    // The missing name itself must not be recorded as opened.
    EXPECT_FALSE(db->HatWasOpened("Sombrero"));
}

TEST_F(BoxSystemTest, WithNoHatWornTheNextBoxIsWhateverTheRandomPickGives) {
    Start();
    std::set<std::string> promised;
    // Many draws are needed because a set is collected: with too few, a hat that can be picked
    // might not turn up and the size below would fall short.
    for (int i = 0; i < 200; ++i) {
        boxes->SetNextBox();
        promised.insert(boxes->CurrentBox()->HatName());
    }
    EXPECT_EQ(promised.size(), db->Data().size() - 1) << "every hat but the last";
    // Together with the size check this shows that Crown, the last entry, is the one left out, and
    // not some other hat.
    EXPECT_EQ(promised.count("Crown"), 0u);
}
