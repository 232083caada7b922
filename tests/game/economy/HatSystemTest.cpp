// The worn hat: what "HatName" says after a start, what writing it stores, and the hats put
// on the tube heads after a level has loaded.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "game/tube/TubeHatParent.h"
#include "game/tube/Hat.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

namespace {

class HatSystemTest : public ::testing::Test {
protected:
    std::shared_ptr<HatDatabase> db = engine::AssetDatabase::Current().Load<HatDatabase>("hats/HatDatabase.json");

    // Makes a level manager and a hat system on one object, and sets the system up before the
    // batch receives the root. A further call leaves the earlier pair in place and points
    // `manager` at the new one, so an event raised through it reaches the latest system's manager.
    HatSystem* Create() {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Hats");
        manager = go->AddComponent<LevelManager>();
        auto* system = go->AddComponent<HatSystem>();
        system->SetUp(db, manager);
        batch.AddRoot(go);
        return system;
    }
    // Places a head made from the real prefab and returns its hat mount, the part that HatSystem
    // dresses.
    TubeHatParent* Head(const engine::Vector3& at) {
        auto* head = engine::Instantiate<TubeHead>(engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/head.json"));
        head->transform()->SetPosition(at);
        return head->HatParent();
    }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
};

}  // namespace

TEST_F(HatSystemTest, FirstStartWearsNoHat) {
    ASSERT_TRUE(db);
    HatSystem* system = Create();
    // With no stored name there is no hat at all. Entry 0 stands in for a name that is not found,
    // not for a missing key, and the start writes no choice of its own.
    EXPECT_EQ(system->CurrentHatData(), nullptr);
    EXPECT_EQ(system->GetCurrentHat(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("HatName"));
}

TEST_F(HatSystemTest, AStoredHatIsWornAndANameNoLongerInTheCatalogueWearsEntryZeroWithoutRewritingIt) {
    // "Sombrero" is not in the catalogue, so entry 0, "TopHat", is worn while the preference still
    // says "Sombrero". Keeping the name means the choice is not lost by a start that could not
    // find it.
    struct Case {
        const char* stored;
        const char* worn;
    } cases[] = {{"Cap", "Cap"}, {"Crown", "Crown"}, {"Sombrero", "TopHat"}, {"", "TopHat"}};
    for (const auto& c : cases) {
        PlayerPrefs::SetString("HatName", c.stored);
        // The stored name is taken up when a system starts, so each case needs a new one.
        HatSystem* system = Create();
        ASSERT_TRUE(system->CurrentHatData()) << c.stored;
        EXPECT_EQ(system->CurrentHatData()->Name(), c.worn);
        EXPECT_EQ(PlayerPrefs::GetString("HatName"), c.stored);
    }
}

TEST_F(HatSystemTest, WritingTheWornHatStoresItsNameOnlyWhenItChanges) {
    HatSystem* system = Create();
    system->SetCurrentHatData(db->Get("Cap"));
    EXPECT_EQ(PlayerPrefs::GetString("HatName"), "Cap");
    // Deleting the key makes a write visible: had the second call stored the name again, the key
    // would be back.
    PlayerPrefs::DeleteKey("HatName");
    system->SetCurrentHatData(db->Get("Cap"));  // the same hat: nothing is written
    EXPECT_FALSE(PlayerPrefs::HasKey("HatName"));
    system->SetCurrentHatData(db->Get("Beanie"));
    EXPECT_EQ(PlayerPrefs::GetString("HatName"), "Beanie");
}

TEST_F(HatSystemTest, AfterALevelLoadsEveryHeadWearsItsOwnInstanceOfTheWornHat) {
    PlayerPrefs::SetString("HatName", "Flower");
    HatSystem* system = Create();
    // The heads have to exist before the event is raised, because the system dresses the heads it
    // finds at that moment.
    std::vector<TubeHatParent*> mounts{Head({0, 0, -1.25f}), Head({2, 0, -1.25f}), Head({4, 1, -1.25f})};
    // Raising the event by hand replaces a real level load, which keeps the test to the system's
    // reaction.
    manager->OnLevelLoaded.Raise();
    std::vector<Hat*> hats;
    for (TubeHatParent* mount : mounts) {
        Hat* hat = mount->CurrentHat();
        ASSERT_TRUE(hat);
        EXPECT_EQ(hat->transform()->parent(), mount->HatPoint());
        // A zero local position and an identity rotation mean that the hat point alone decides
        // where the hat sits.
        EXPECT_EQ(hat->transform()->localPosition(), engine::Vector3(0));
        EXPECT_EQ(hat->transform()->localRotation(), engine::math::Identity);
        EXPECT_EQ(hat->gameObject()->name(), "Flower");
        // Each hat is compared with those before it, so an instance shared by two heads is caught.
        // The total of 3 below rules out spare copies.
        for (Hat* other : hats) EXPECT_NE(hat, other);
        hats.push_back(hat);
    }
    EXPECT_EQ(engine::FindObjectsOfType<Hat>().size(), 3u);
    EXPECT_NE(system, nullptr);
}

TEST_F(HatSystemTest, NoHeadsOrNoWornHatMeansNoHatInstances) {
    PlayerPrefs::SetString("HatName", "Cap");
    Create();
    manager->OnLevelLoaded.Raise();  // a level without tube heads
    // A hat is worn here, but with no head to take it none may be built and left loose in the
    // scene.
    EXPECT_TRUE(engine::FindObjectsOfType<Hat>().empty());

    PlayerPrefs::DeleteKey("HatName");
    // The first system still wears Cap, but it listens to the earlier manager. `manager` now
    // belongs to this second system, which started without a stored name.
    Create();
    TubeHatParent* mount = Head({0, 0, -1.25f});
    manager->OnLevelLoaded.Raise();
    EXPECT_EQ(mount->CurrentHat(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Hat>().empty());
}

TEST_F(HatSystemTest, AMountGivenNoHatKeepsWhatItHas) {
    TubeHatParent* mount = Head({0, 0, -1.25f});
    mount->SetHat(nullptr);
    EXPECT_EQ(mount->CurrentHat(), nullptr);
    PlayerPrefs::SetString("HatName", "Cap");
    // GetCurrentHat builds an instance with no parent, and it is up to the caller to mount it.
    Hat* cap = Create()->GetCurrentHat();
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->transform()->parent(), nullptr) << "a fresh hat belongs to no one";
    mount->SetHat(cap);
    // Null is ignored and does not take the hat off, so a system with no worn hat cannot strip a
    // mount.
    mount->SetHat(nullptr);
    EXPECT_EQ(mount->CurrentHat(), cap);
}

TEST_F(HatSystemTest, InTheGameSceneEveryTubeOfTheLevelWearsTheStoredHat) {
    engine::Camera::SetScreenSize(1080, 1920);
    PlayerPrefs::SetString("HatName", "Crown");
    // Set before the scene loads, since the scene picks its level by this number.
    Statistics::SetCurrentLevelNumber(gametest::GameContext::CatalogueIndexOf("levels/Level8.json"));  // four tubes
    ASSERT_TRUE(ctx.LoadScene(1));
    // The steps give the level time to load and announce itself, which is what puts the hats on.
    ctx.Step(2);
    auto* levels = ctx.engine.FindObjectOfType<LevelManager>();
    ASSERT_TRUE(levels && levels->CurrentLevel());
    const auto tubes = levels->CurrentLevel()->Tubes();
    ASSERT_EQ(tubes.size(), 4u);
    for (Tube* tube : tubes) {
        Hat* hat = tube->Head()->HatParent()->CurrentHat();
        ASSERT_TRUE(hat);
        EXPECT_EQ(hat->gameObject()->name(), "Crown");
    }
    // A reload of the level dresses the new heads once each.
    levels->LoadLevel();
    ctx.Step(3);
    // Four, not eight: the old heads' hats went with the old level, and no new head was dressed
    // twice.
    EXPECT_EQ(engine::FindObjectsOfType<Hat>().size(), 4u);
}
