// The bridge template as content ships it, laid along +X with its root on the ground: a deck
// high enough for a floor tube to pass beneath, ends whose poses sit at riding height and
// point onto the deck, and constrained lanes that never reach down to a tube passing under.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/tube/Bridge.h"
#include "game/tube/BridgeWaypoint.h"
#include "game/tube/LayersIds.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeMovementConstrainer.h"
#include "game/tube/TubeWaypoint.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;
namespace math = engine::math;
using Corvanta::Utils::LayersIds;

// A floor tube's head floats this far from the ground; its visible body is this thick.
constexpr float kFloorHead = -TubeMovement::Height;
constexpr float kBodyRadius = 0.36f;

class BridgeTemplateTest : public ::testing::Test {
protected:
    BridgeTemplateTest() {
        ctx.engine.GetSystem<engine::PhysicsWorld>();
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/bridge.json");
        bridge = prefab ? engine::Instantiate<Bridge>(prefab) : nullptr;
        ctx.Step(1);
    }
    // The deck's face towards the camera straight above `at` (in the play plane).
    bool SurfaceAt(float x, engine::RaycastHit& hit) const {
        return engine::Physics::Raycast(Vector3(x, 0, -20), Vector3(0, 0, 1), hit, 20, 1 << LayersIds::Bridges,
                                        engine::QueryTriggerInteraction::Ignore);
    }

    gametest::GameContext ctx;
    Bridge* bridge = nullptr;
};

TEST_F(BridgeTemplateTest, AFloorTubePassesUnderTheDeckWithoutSeeingIt) {
    ASSERT_TRUE(bridge);
    engine::RaycastHit deck;
    ASSERT_TRUE(SurfaceAt(0, deck));
    const auto* box = deck.collider->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    const float underside = deck.point.z + box->size().z * deck.collider->transform()->lossyScale().z;
    EXPECT_LT(underside, kFloorHead - kBodyRadius);
    // The ground ray of a floor tube under the deck starts beyond the deck: it finds no bridge.
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 0, kFloorHead), Vector3(0, 0, 1), 5.0f, 1 << LayersIds::Bridges,
                                          engine::QueryTriggerInteraction::Ignore));
}

TEST_F(BridgeTemplateTest, TheRampsRunFromTheGroundUpToTheDeck) {
    ASSERT_TRUE(bridge);
    engine::RaycastHit deck, foot, halfway;
    ASSERT_TRUE(SurfaceAt(0, deck));
    ASSERT_TRUE(SurfaceAt(-3.1f, foot));
    ASSERT_TRUE(SurfaceAt(-2.25f, halfway));
    EXPECT_GT(foot.point.z, -0.3f);  // at the foot almost on the ground
    EXPECT_NEAR(halfway.point.z, deck.point.z * 0.5f, 0.15f);
}

TEST_F(BridgeTemplateTest, EachEndsPoseSitsAtRidingHeightAndPointsOntoTheDeck) {
    ASSERT_TRUE(bridge);
    engine::RaycastHit deck;
    ASSERT_TRUE(SurfaceAt(0, deck));
    for (BridgeWaypoint* end : {bridge->FirstWaypoint(), bridge->SecondWaypoint()}) {
        ASSERT_TRUE(end && end->Waypoint());
        const TubeWaypoint* pose = end->Waypoint();
        EXPECT_NEAR(pose->Position().z, deck.point.z - TubeMovement::Height, 1e-3f);
        const Vector3 up = pose->Rotation() * math::Up;
        const Vector3 ontoDeck = math::Normalized(Vector3(-pose->Position().x, 0, 0));
        EXPECT_GT(glm::dot(up, ontoDeck), 0.999f);
        EXPECT_GT(glm::dot(pose->Rotation() * math::Forward, Vector3(0, 0, -1)), 0.999f);  // faces the camera
        // The occupancy box is the end's scale and catches a floor tube's body at the ramp foot.
        EXPECT_GT(end->transform()->localScale().z, 2 * kBodyRadius);
    }
    EXPECT_LT(bridge->FirstWaypoint()->transform()->position().x, bridge->SecondWaypoint()->transform()->position().x);
}

TEST_F(BridgeTemplateTest, TheConstrainedLanesRunAlongTheDeckAndStayAboveATubePassingUnder) {
    ASSERT_TRUE(bridge);
    auto constrainers = bridge->gameObject()->GetComponentsInChildren<TubeMovementConstrainer>();
    ASSERT_EQ(constrainers.size(), 3u);
    for (TubeMovementConstrainer* c : constrainers)
        EXPECT_GT(std::fabs(glm::dot(c->transform()->forward(), Vector3(1, 0, 0))), 0.999f);
    // A floor tube's head under the middle of the deck is in no constrainer.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(Vector3(0, 0, kFloorHead), 0.45f, engine::Physics::AllLayers,
                                                                     engine::QueryTriggerInteraction::Collide))
        EXPECT_EQ(collider->gameObject()->GetComponent<TubeMovementConstrainer>(), nullptr)
            << collider->gameObject()->name();
    // A head riding the deck is in one.
    engine::RaycastHit deck;
    ASSERT_TRUE(SurfaceAt(0, deck));
    bool held = false;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(Vector3(0, 0, deck.point.z - TubeMovement::Height), 0.3f,
                                                                     engine::Physics::AllLayers,
                                                                     engine::QueryTriggerInteraction::Collide))
        held = held || collider->gameObject()->GetComponent<TubeMovementConstrainer>();
    EXPECT_TRUE(held);
}

}  // namespace
