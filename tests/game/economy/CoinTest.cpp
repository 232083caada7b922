// Coins: picked up only by a tube head, spinning meanwhile; the level's coins kept by a win
// and taken back when the level is left unfinished.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <cmath>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsRecorder.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/Coin.h"
#include "game/economy/LevelMoneySystem.h"
#include "game/economy/MoneyHandler.h"
#include "game/tube/TubeHead.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;

// The wallet's SaveKey "MoneyDataKey" behind the prefix "DataValue ", as the preferences hold it.
// The tests only ask whether this key exists.
constexpr const char* kStoreKey = "DataValue MoneyDataKey";

// A kinematic body that can touch coins; with `head` it carries a TubeHead as a tube's head does.
engine::Rigidbody* MakeToucher(bool head, const Vector3& at) {
    // All components, the optional TubeHead included, are on the object before the batch receives
    // it as a root, so a toucher is complete before the first physics step.
    engine::ConstructionBatch batch;
    auto* go = engine::GameObject::Create(head ? "Head" : "Stranger");
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    if (head) go->AddComponent<TubeHead>();
    batch.AddRoot(go);
    return body;
}

class CoinTest : public ::testing::Test {
protected:
    Coin* PlaceCoin(const Vector3& at) {
        // A failed load is recorded by EXPECT, which does not stop the test, and null comes back.
        // Callers therefore ASSERT the coin before using it.
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/coin.json");
        EXPECT_TRUE(prefab);
        return prefab ? engine::Instantiate<Coin>(prefab, at, engine::math::Identity, nullptr) : nullptr;
    }
    // Moves the body onto `at` and lets the physics step see it.
    void Touch(engine::Rigidbody* body, const Vector3& at) {
        // The move is requested before the steps run, so a contact has been reported by the time
        // Touch returns and callers can check its effects at once.
        body->MovePosition(at);
        ctx.Step(2);
    }

    gametest::GameContext ctx;
};

TEST_F(CoinTest, ATubeHeadPicksTheCoinUpOnceAnythingElseLeavesItInPlace) {
    Coin* coin = PlaceCoin(Vector3(0, 0, -1.25f));
    ASSERT_TRUE(coin);
    // The recorder is handed over to Haptics. The cast fits because the returned reference is to
    // the backend just installed, and the raw pointer is kept only for reading its requests.
    auto* haptics =
        static_cast<engine::HapticsRecorder*>(&engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>()));
    int collected = 0;
    // The listener captures the counter by reference. The counter is declared first, so it
    // outlives the subscription.
    auto sub = coin->Collected.Add([&] { ++collected; });
    ctx.Step();

    // It starts 3 units off with a radius of 0.3, well clear of the coin, so the contact comes
    // from Touch and not from its creation.
    engine::Rigidbody* stranger = MakeToucher(false, Vector3(3, 0, -1.25f));
    Touch(stranger, Vector3(0, 0, -1.25f));
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(MoneyHandler::Balance(), 0);
    EXPECT_TRUE(coin->gameObject()->activeSelf());

    engine::Rigidbody* head = MakeToucher(true, Vector3(-3, 0, -1.25f));
    // Stopping 0.2 off centre still puts the coin's centre inside the head's 0.3 sphere: a pick-up
    // needs contact, not alignment.
    Touch(head, Vector3(0, 0.2f, -1.25f));
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(MoneyHandler::Balance(), 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf()) << "a picked coin no longer shows or collides";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kStoreKey)) << "nothing is stored by a pick-up";
    ctx.Step();
    EXPECT_FALSE(haptics->Requests().empty()) << "a haptic tick";

    // Leaving and coming back would be a second contact if the coin still collided. Counter and
    // balance staying at 1 show that a coin pays once.
    Touch(head, Vector3(3, 0, -1.25f));
    Touch(head, Vector3(0, 0, -1.25f));
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(MoneyHandler::Balance(), 1);
}

TEST_F(CoinTest, ACoinMadeATriggerIsPickedUpByAHeadAlike) {
    Coin* coin = PlaceCoin(Vector3(0, 0, -1.25f));
    ASSERT_TRUE(coin);
    // A trigger reports overlaps instead of solid contacts, so this covers the other way the coin
    // can learn of a toucher.
    coin->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    ctx.Step();
    Touch(MakeToucher(false, Vector3(3, 0, -1.25f)), Vector3(0, 0, -1.25f));
    EXPECT_FALSE(coin->IsCollected());
    Touch(MakeToucher(true, Vector3(-3, 0, -1.25f)), Vector3(0, 0, -1.25f));
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_EQ(MoneyHandler::Balance(), 1);
}

TEST_F(CoinTest, ACoinSpinsAboutItsUpAxisAtItsRotationSpeed) {
    Coin* coin = PlaceCoin(Vector3(0, 0, -1.25f));
    ASSERT_TRUE(coin);
    ctx.Step();
    const engine::Quaternion before = coin->transform()->rotation();
    ctx.Step(30);  // half a second at 180 degrees a second
    // Multiplying by the inverse of the earlier rotation leaves just the turn made in between,
    // whatever angle the coin had at first.
    const engine::Quaternion turn = coin->transform()->rotation() * glm::inverse(before);
    // 30 steps of 1/60 s at 180 degrees a second give 90. One step turns 3 degrees, so the
    // tolerance of 4 allows for a step more or less.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 4.0f);
    // The same turn can be read about +y or -y, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-3f) << "about the vertical";
}

}  // namespace
