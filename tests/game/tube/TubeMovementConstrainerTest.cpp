#include "game/tube/TubeMovementConstrainer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/tube/TubeHead.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

const Vector3 kAhead(0, 1, 0);

// A trigger volume whose forward (the deck's axis) is `axis`.
engine::Collider* AddConstrainer(TubeTestScene& scene, const Vector3& axis) {
    engine::GameObject* go = scene.AddBox("Constrainer", LayersIds::Bridges, Vector3(0, 0, -3), Vector3(1, 1, 1));
    go->transform()->SetRotation(math::LookRotation(axis, Vector3(0, 0, -1)));
    auto* box = go->GetComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    go->AddComponent<TubeMovementConstrainer>();
    return box;
}

struct ProjectionCase {
    Vector3 input;
    Vector3 constrained;
};

class TubeMovementConstrainerProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(TubeMovementConstrainerProjectionTest, KeepsOnlyThePartAlongItsForward) {
    TubeTestScene scene;
    auto* constrainer = AddConstrainer(scene, Vector3(1, 0, 0))->gameObject()->GetComponent<TubeMovementConstrainer>();
    const Vector3 got = constrainer->GetConstrainedInput(GetParam().input);
    EXPECT_NEAR(math::Distance(got, GetParam().constrained), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AlongX, TubeMovementConstrainerProjectionTest,
                         ::testing::Values(ProjectionCase{Vector3(0.1f, 0.1f, 0), Vector3(0.1f, 0, 0)},
                                           ProjectionCase{Vector3(0, 0.2f, 0), Vector3(0, 0, 0)},
                                           ProjectionCase{Vector3(-0.3f, 0.1f, 0), Vector3(-0.3f, 0, 0)}));

// A tube laid out along +y whose head the tests move in and out of constrainer volumes
// through its head's trigger relays.
class TubeConstrainedMoveTest : public ::testing::Test {
protected:
    TubeConstrainedMoveTest() { movement.Move(kAhead * 0.5f); }

    void Enter(engine::Collider* c) { tube->Head()->Triggered.Raise(c); }
    void Leave(engine::Collider* c) { tube->Head()->ExitedTrigger.Raise(c); }
    // How far one move of `input` takes the head along its path.
    float Advance(const Vector3& input) {
        const float before = movement.PastDistance() + movement.Waypoints().size() * TubeTestScene::s;
        movement.Move(input);
        return movement.PastDistance() + movement.Waypoints().size() * TubeTestScene::s - before;
    }

    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    TubeMovement& movement = *tube->Movement();
};

TEST_F(TubeConstrainedMoveTest, InsideAVolumeOnlyTheInputAlongItsAxisMovesTheHead) {
    engine::Collider* alongPath = AddConstrainer(scene, kAhead);
    Enter(alongPath);
    ASSERT_TRUE(movement.InputIsConstrained());
    const float x = tube->Head()->Position().x;
    EXPECT_NEAR(Advance(Vector3(0.1f, 0.1f, 0)), 0.1f, 1e-4f);
    EXPECT_NEAR(tube->Head()->Position().x, x, 1e-4f);
    EXPECT_NEAR(Advance(Vector3(0.2f, 0, 0)), 0.0f, 1e-6f);  // across the axis: nothing
    Leave(alongPath);
    EXPECT_FALSE(movement.InputIsConstrained());
    EXPECT_NEAR(Advance(Vector3(0.1f, 0.1f, 0)), std::sqrt(0.02f), 1e-4f);
}

TEST_F(TubeConstrainedMoveTest, TheLatestEnteredVolumeHoldsUntilTheHeadLeavesIt) {
    engine::Collider* alongPath = AddConstrainer(scene, kAhead);
    engine::Collider* across = AddConstrainer(scene, Vector3(1, 0, 0));
    Enter(alongPath);
    Enter(across);
    Leave(alongPath);  // not the current one: no change
    ASSERT_TRUE(movement.InputIsConstrained());
    EXPECT_NEAR(Advance(kAhead * 0.1f), 0.0f, 1e-6f);  // held to x, so +y is dropped
    Leave(across);
    EXPECT_FALSE(movement.InputIsConstrained());
    EXPECT_NEAR(Advance(kAhead * 0.1f), 0.1f, 1e-4f);
}

TEST_F(TubeConstrainedMoveTest, VolumesAreNeitherEnteredNorLeftWhileTheRelaysAreOff) {
    engine::Collider* alongPath = AddConstrainer(scene, kAhead);
    tube->Collision()->Disable();
    Enter(alongPath);
    EXPECT_FALSE(movement.InputIsConstrained());
    tube->Collision()->Enable();
    Enter(alongPath);
    tube->Collision()->Disable();
    Leave(alongPath);
    EXPECT_TRUE(movement.InputIsConstrained());
}

TEST_F(TubeConstrainedMoveTest, OtherTriggersAreNotVolumes) {
    engine::GameObject* plain = scene.AddBox("Trigger", LayersIds::Interactables, Vector3(0, 0, -3), Vector3(1, 1, 1));
    Enter(plain->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(movement.InputIsConstrained());
}

}  // namespace

namespace {

// A bridge lays its constrainers end to end, so the head is briefly in two: leaving the
// latest while still in the other hands the input to that one instead of freeing it.
TEST_F(TubeConstrainedMoveTest, LeavingTheLatestOfTwoTouchingVolumesHandsTheInputToTheOther) {
    engine::Collider* ramp = AddConstrainer(scene, kAhead);
    engine::Collider* across = AddConstrainer(scene, Vector3(1, 0, 0));
    Enter(ramp);
    Enter(across);
    Leave(across);
    ASSERT_TRUE(movement.InputIsConstrained());
    EXPECT_NEAR(Advance(Vector3(0.1f, 0.1f, 0)), 0.1f, 1e-4f);  // held to +y again
    Leave(ramp);
    EXPECT_FALSE(movement.InputIsConstrained());
}

TEST_F(TubeConstrainedMoveTest, AVolumeHoldsUntilEveryColliderOfTheHeadHasLeftIt) {
    engine::Collider* deck = AddConstrainer(scene, kAhead);
    Enter(deck);  // the head's solid sphere
    Enter(deck);  // and its larger trigger sphere
    Leave(deck);
    EXPECT_TRUE(movement.InputIsConstrained());
    Leave(deck);
    EXPECT_FALSE(movement.InputIsConstrained());
}

}  // namespace

namespace {

// Through real physics steps: the head prefab's larger trigger sphere (radius 0.45) reaches a
// volume first and leaves it last, so the input is held from the moment the head comes within
// 0.45 of the volume until it is 0.45 past it, whatever the solid sphere does in between.
TEST(TubeConstrainedMoveThroughPhysics, TheHeadsLargerSphereSetsWhereTheVolumeHoldsTheInput) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    TubeMovement& movement = *tube->Movement();
    // A volume across the path at the head's depth, from y = 1.75 to y = 2.25 (its forward,
    // local z, lies along the path).
    engine::GameObject* go = scene.AddBox("Constrainer", LayersIds::Bridges, Vector3(0, 2, -TubeMovement::Height),
                                          Vector3(1, 1, 0.5f));
    go->transform()->SetRotation(math::LookRotation(kAhead, Vector3(0, 0, -1)));
    go->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    go->AddComponent<TubeMovementConstrainer>();
    scene.Frames(1);

    const float step = 0.02f;
    float firstHeld = NAN, lastHeld = NAN;
    for (int frame = 0; frame < 200 && tube->Head()->Position().y < 3.5f; ++frame) {
        movement.Move(kAhead * step);
        scene.Frames(1);
        if (movement.InputIsConstrained()) {
            if (std::isnan(firstHeld)) firstHeld = tube->Head()->Position().y;
            lastHeld = tube->Head()->Position().y;
        }
    }
    ASSERT_FALSE(std::isnan(firstHeld));
    // Within two steps of contact: the fixed physics step does not run every frame.
    EXPECT_NEAR(firstHeld, 1.75f - 0.45f, 2 * step + 1e-3f);
    EXPECT_NEAR(lastHeld, 2.25f + 0.45f, 2 * step + 1e-3f);
    EXPECT_FALSE(movement.InputIsConstrained());
}

}  // namespace
