#include "game/tube/TubeCollisionListener.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "game/tube/TubeHead.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

const Vector3 kAhead(0, 1, 0);

// Two tubes side by side, each paired with an exit far ahead of it.
class TubeCollisionListenerTest : public ::testing::Test {
protected:
    std::vector<engine::Subscription> subscriptions;
    TubeCollisionListenerTest() {
        exitA = scene.AddExit(Vector3(-1, 6, -TubeMovement::Height), kAhead);
        exitB = scene.AddExit(Vector3(1, 6, -TubeMovement::Height), kAhead);
        // The callback has to run before AddLevel returns, because the subscription below already
        // dereferences `a`.
        scene.AddLevel([&](Level& level, engine::Transform* root) {
            a = scene.AddTube(8, Vector3(-1, 0, -TubeMovement::Height), kAhead, 40, 5, root);
            b = scene.AddTube(8, Vector3(1, 0, -TubeMovement::Height), kAhead, 40, 5, root);
            level.AddTubeWithExit(a, exitA);
            level.AddTubeWithExit(b, exitB);
        });
        subscriptions.push_back(a->CollidedWithObstacle.Add([this](const engine::Collision&) { ++hits; }));
        // At 0.375 per waypoint, 1.2 records three waypoints (1.125) and leaves 0.075 over.
        a->Movement()->Move(kAhead * 1.2f);  // out of the pile, with waypoints to push back
        scene.Frames(2);                     // a physics step clears the forward flag
    }

    // The head of `a` reports a first contact with `other`.
    void Touch(engine::GameObject* other) {
        engine::Collision contact;
        contact.gameObject = other;
        contact.transform = other->transform();
        a->Head()->Collided.Raise(contact);
    }

    TubeTestScene scene;
    TubeExit* exitA = nullptr;
    TubeExit* exitB = nullptr;
    Tube* a = nullptr;
    Tube* b = nullptr;
    int hits = 0;
};

// One contact of the head with its own body; `index` counts from the head, so 0 is the nearest
// segment.
struct OwnSegmentCase {
    int index;
    bool movedForward;
    bool hit;
};

class OwnSegmentTest : public TubeCollisionListenerTest, public ::testing::WithParamInterface<OwnSegmentCase> {};

TEST_P(OwnSegmentTest, OnlySegmentsBeyondTheFiveNearestTheHeadCountAfterAForwardMove) {
    const auto c = GetParam();
    // Without this move the flag stays as the fixture left it, cleared, and even a far segment
    // must be ignored.
    if (c.movedForward) a->Movement()->Move(kAhead * 0.02f);
    Touch(a->Movement()->Segments()[static_cast<std::size_t>(c.index)]->gameObject());
    EXPECT_EQ(hits, c.hit ? 1 : 0);
    EXPECT_EQ(a->Movement()->IsForced(), c.hit);
}

// Indices 4 and 5 sit on either side of the limit, 0 and 7 are the ends of the eight starting
// segments, and the last case repeats 5 without the forward move.
INSTANTIATE_TEST_SUITE_P(Segments, OwnSegmentTest,
                         ::testing::Values(OwnSegmentCase{0, true, false}, OwnSegmentCase{4, true, false},
                                           OwnSegmentCase{5, true, true}, OwnSegmentCase{7, true, true},
                                           OwnSegmentCase{5, false, false}));

TEST_F(TubeCollisionListenerTest, AnotherTubesBodyStopsOnlyAForwardMove) {
    a->Movement()->Move(-kAhead * 0.05f);  // pulling back
    Touch(b->Movement()->Segments()[0]->gameObject());
    EXPECT_EQ(hits, 0);
    // The same contact now counts, so the direction of the last move is the only difference
    // between the two halves.
    a->Movement()->Move(kAhead * 0.05f);
    Touch(b->Movement()->Segments()[0]->gameObject());
    EXPECT_EQ(hits, 1);
}

TEST_F(TubeCollisionListenerTest, AnObstacleStopsTheHeadAndPushesTheTubeBack) {
    auto* wall = scene.AddBox("Wall", LayersIds::Obstacles, Vector3(5, 5, -1), Vector3(1, 1, 1));
    const int before = static_cast<int>(a->Movement()->Waypoints().size());
    // No forward move comes first: an obstacle counts even with the flag cleared, unlike a body.
    Touch(wall);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(a->Movement()->IsForced());
    EXPECT_TRUE(a->Input()->IsBlocked());
    // Asserted rather than expected, since the checks below only mean something once the push back
    // has ended.
    ASSERT_TRUE(scene.engine.RunUntil([&] { return !a->Movement()->IsForced(); }, 600, TubeTestScene::dt));
    EXPECT_TRUE(a->Movement()->IsCompressed());  // 3 waypoints: all of them go
    EXPECT_GT(before, 0);
    EXPECT_FALSE(a->Input()->IsBlocked());
}

TEST_F(TubeCollisionListenerTest, TheOwnExitDrawsTheTubeIn) {
    Touch(exitA->gameObject());
    EXPECT_TRUE(a->Movement()->IsForced());
    EXPECT_FALSE(a->Collision()->IsEnabled());
    EXPECT_EQ(hits, 0);
}

TEST_F(TubeCollisionListenerTest, AnotherTubesExitIsIgnoredUnlessItIsAnObstacle) {
    Touch(exitB->gameObject());
    EXPECT_FALSE(a->Movement()->IsForced());
    EXPECT_TRUE(a->Collision()->IsEnabled());
    EXPECT_EQ(hits, 0);

    // Same exit, same place: only the layer changes, and that alone turns the ignored contact into
    // a hit.
    exitB->gameObject()->SetLayer(LayersIds::Obstacles);
    Touch(exitB->gameObject());
    EXPECT_EQ(hits, 1);
}

TEST_F(TubeCollisionListenerTest, DisabledRelaysDropEveryHeadEvent) {
    int triggers = 0;
    auto countTriggers = a->Collision()->HeadTriggered.Add([&](engine::Collider*) { ++triggers; });
    a->Collision()->Disable();
    a->Movement()->Move(kAhead * 0.02f);
    Touch(b->Movement()->Segments()[0]->gameObject());
    a->Head()->Triggered.Raise(nullptr);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(triggers, 0);
    a->Collision()->Enable();
    a->Head()->Triggered.Raise(nullptr);
    EXPECT_EQ(triggers, 1);
}

TEST_F(TubeCollisionListenerTest, ADrawRefusedDuringAPushBackKeepsTheRelaysOn) {
    // Puts the tube in a forced move, during which a draw is refused. Had the refused draw
    // switched the relays off anyway, the later touch of the exit could not get through.
    a->Movement()->CompressSegments(1, nullptr);
    Touch(exitA->gameObject());
    EXPECT_TRUE(a->Collision()->IsEnabled());
    ASSERT_TRUE(scene.engine.RunUntil([&] { return !a->Movement()->IsForced(); }, 600, TubeTestScene::dt));
    Touch(exitA->gameObject());  // the next touch draws it in
    EXPECT_TRUE(a->Movement()->IsForced());
    EXPECT_FALSE(a->Collision()->IsEnabled());
}

TEST_F(TubeCollisionListenerTest, ABodyOnAnObstacleLayerRunsTheReactionTwice) {
    TubeSegment* body = b->Movement()->Segments()[3];
    body->gameObject()->SetLayer(LayersIds::Obstacles);
    // With the flag set, the segment qualifies both as another tube's body and as an obstacle, so
    // a single contact raises two hits.
    a->Movement()->Move(kAhead * 0.02f);
    Touch(body->gameObject());
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(a->Movement()->IsForced());
    EXPECT_TRUE(a->Input()->IsBlocked());
}

// A draw onto a bridge end keeps the relays on: a hit meanwhile is still reported, but the
// draw owns the body and finishes where it was going.
TEST_F(TubeCollisionListenerTest, AHitDuringADrawOntoABridgeEndDoesNotPushBack) {
    TubeMovement& m = *a->Movement();
    // Item 0 is the newest waypoint, so the bridge end lies 1.2 straight ahead of the laid-out
    // path.
    const Vector3 end = m.Waypoints()[0].ExitPosition;
    TubeWaypoint* bridgeEnd = scene.AddExit(end + Vector3(0, 1.2f, 0), kAhead)->Waypoint();
    const int before = static_cast<int>(m.Waypoints().size());
    ASSERT_TRUE(m.MoveToWaypoint(bridgeEnd));
    // Read before any frame runs, because planned entries leave this list as they become
    // waypoints.
    const int planned = static_cast<int>(m.FakeWaypoints().size());
    ASSERT_TRUE(a->Collision()->IsEnabled());
    scene.Frames(2);
    Touch(scene.AddBox("Wall", LayersIds::Obstacles, Vector3(5, 5, -1), Vector3(1, 1, 1)));
    EXPECT_EQ(hits, 1);
    ASSERT_TRUE(scene.engine.RunUntil([&] { return !m.IsForced(); }, 600, TubeTestScene::dt));
    // A push back would have dropped recorded waypoints and left the total short of this sum.
    EXPECT_EQ(static_cast<int>(m.Waypoints().size()), before + planned);
    EXPECT_NEAR(math::Distance(a->Head()->Position(), bridgeEnd->Position()), 0.0f, 1e-3f);
    EXPECT_FALSE(a->Input()->IsBlocked());
}

TEST(TubeCollisionListenerShortTube, ATubeWithFewerThanFiveLinkedSegmentsIgnoresBodies) {
    TubeTestScene scene;
    Tube* shortTube = scene.AddTube(4);
    Tube* other = scene.AddTube(8, Vector3(2, 0, -TubeMovement::Height));
    int hits = 0;
    auto countHits = shortTube->CollidedWithObstacle.Add([&](const engine::Collision&) { ++hits; });
    shortTube->Movement()->Move(kAhead * 0.5f);
    engine::Collision contact;
    contact.gameObject = other->Movement()->Segments()[6]->gameObject();
    shortTube->Head()->Collided.Raise(contact);
    EXPECT_EQ(hits, 0);
}

}  // namespace
