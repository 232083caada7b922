#include "game/tube/TubeMovement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/tube/TubeHead.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

constexpr float kEps = 1e-4f;
const Vector3 kAhead(0, 1, 0);  // the anchor axis of the default test tube

class TubeMovementTest : public ::testing::Test {
protected:
    TubeMovement& Movement() { return *tube->Movement(); }
    Vector3 HeadPosition() { return tube->Head()->Position(); }
    int WaypointCount() { return static_cast<int>(Movement().Waypoints().size()); }
    // Direction of a recorded waypoint in the play plane.
    static Vector3 Axis(const TubePosition& p) { return math::Normalized(p.ExitPosition - p.EnterPosition); }

    TubeTestScene scene;
    Tube* tube = scene.AddTube();
};

TEST_F(TubeMovementTest, StartsAtTheAnchorWithHeadOnTheFirstSegment) {
    ASSERT_NE(tube, nullptr);
    EXPECT_TRUE(Movement().IsCompressed());
    EXPECT_EQ(Movement().Segments().size(), 8u);
    EXPECT_NEAR(math::Distance(HeadPosition(), Movement().FirstSegment()->Position().ExitPosition), 0.0f, kEps);
    EXPECT_NEAR(math::Angle(Movement().HeadDirection(), kAhead), 0.0f, 0.01f);
}

// The figures below are worked out from the segment prefab's lengths.
TEST_F(TubeMovementTest, SegmentsAreTheSegmentPrefabsWithItsLengths) {
    ASSERT_FALSE(Movement().Segments().empty());
    for (TubeSegment* segment : Movement().Segments()) {
        EXPECT_FLOAT_EQ(segment->StrechedDistance(), TubeTestScene::s);
        EXPECT_FLOAT_EQ(segment->CompressedDistance(), TubeTestScene::c);
    }
}

TEST_F(TubeMovementTest, SidewaysInputAtTheAnchorMovesNothing) {
    const Vector3 before = HeadPosition();
    Movement().Move(Vector3(0.3f, 0, 0));
    EXPECT_NEAR(math::Distance(HeadPosition(), before), 0.0f, kEps);
    EXPECT_EQ(WaypointCount(), 0);
    EXPECT_FLOAT_EQ(Movement().PastDistance(), 0.0f);
}

TEST_F(TubeMovementTest, SidewaysPartOfAnInputAtTheAnchorIsDropped) {
    const Vector3 before = HeadPosition();
    Movement().Move(Vector3(0.2f, 0.1f, 0));
    EXPECT_NEAR(HeadPosition().y - before.y, 0.1f, kEps);
    EXPECT_NEAR(HeadPosition().x, before.x, kEps);
}

TEST_F(TubeMovementTest, OneLongInputIsCutIntoPiecesAndRecordsTwoWaypoints) {
    int streched = 0;
    auto countStreched = Movement().SegmentStreched.Add([&] { ++streched; });
    Movement().Move(kAhead * 1.0f);
    // Pieces of 0.275, 0.275, 0.275 and 0.175: the last leaves the piece 0.175 / 0.275 done.
    EXPECT_NEAR(Movement().StrechFactor(), 0.175f / 0.275f, kEps);
    EXPECT_EQ(WaypointCount(), 2);
    EXPECT_NEAR(Movement().PastDistance(), 1.0f - 2 * TubeTestScene::s, kEps);
    EXPECT_GT(streched, 0);
    // The head is 1.0 ahead of the anchor segment's end, at tube height over the ground.
    const Vector3 anchorEnd = Movement().StartPosition().ExitPosition;
    EXPECT_NEAR(HeadPosition().y - anchorEnd.y, 1.0f, 1e-3f);
    EXPECT_NEAR(HeadPosition().z, -TubeMovement::Height, kEps);
    // Waypoints start where the previous ends and are exactly s long.
    const auto& w = Movement().Waypoints();
    EXPECT_NEAR(math::Distance(w[1].EnterPosition, anchorEnd), 0.0f, kEps);
    EXPECT_NEAR(math::Distance(w[0].EnterPosition, w[1].ExitPosition), 0.0f, kEps);
    for (const auto& p : w) EXPECT_NEAR(math::Distance(p.EnterPosition, p.ExitPosition), TubeTestScene::s, kEps);
}

struct AngleCase {
    float degrees;
    bool stretches;
};

class TubeMovementAngleTest : public TubeMovementTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(TubeMovementAngleTest, SplitsForwardAndBackAt135Degrees) {
    Movement().Move(kAhead * 0.5f);  // one waypoint: no longer at the anchor
    ASSERT_EQ(WaypointCount(), 1);
    const float pastBefore = Movement().PastDistance();
    const Vector3 h = math::Normalized(math::ProjectOnPlane(Movement().HeadDirection(), Vector3(0, 0, 1)));
    const Vector3 input = math::AngleAxis(GetParam().degrees, Vector3(0, 0, 1)) * h * 0.05f;
    Movement().Move(input);
    if (GetParam().stretches)
        EXPECT_NEAR(Movement().PastDistance(), pastBefore + 0.05f, kEps);
    else
        EXPECT_NEAR(Movement().PastDistance(), pastBefore - 0.05f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Boundary, TubeMovementAngleTest,
                         ::testing::Values(AngleCase{0, true}, AngleCase{90, true}, AngleCase{135, true},
                                           AngleCase{-135, true}, AngleCase{136, false}, AngleCase{-136, false},
                                           AngleCase{180, false}));

TEST_F(TubeMovementTest, StraightBackAtTheAnchorCompresses) {
    Movement().Move(kAhead * 0.05f);
    const Vector3 out = HeadPosition();
    Movement().Move(-kAhead * 0.05f);
    EXPECT_LT(HeadPosition().y, out.y);
}

TEST(TubeMovementSteering, NewDirectionIsHeldWithin40DegreesOfTheNewestWaypoint) {
    TubeTestScene scene;
    // A fast turn rate, so only the waypoint limit holds the turn back.
    Tube* tube = scene.AddTube(8, Vector3(0, 0, -TubeMovement::Height), kAhead, 40.0f, 1e6f);
    TubeMovement& m = *tube->Movement();
    m.Move(kAhead * 0.8f);
    ASSERT_EQ(m.Waypoints().size(), 2u);
    for (int i = 0; i < 6; ++i) m.Move(Vector3(1, 0, 0) * 0.1f);  // a 90-degree turn
    const auto& w = m.Waypoints();
    ASSERT_GE(w.size(), 3u);
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        const float bend = math::Angle(w[i].ExitPosition - w[i].EnterPosition, w[i + 1].ExitPosition - w[i + 1].EnterPosition);
        EXPECT_LE(bend, 40.0f + 0.05f) << "between waypoints " << i << " and " << i + 1;
    }
    const float first = math::Angle(w[w.size() - 3].ExitPosition - w[w.size() - 3].EnterPosition, kAhead);
    EXPECT_NEAR(first, 40.0f, 0.05f);
}

TEST(TubeMovementSteering, HeadTurnsAtMostTheTurnRatePerPiece) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    TubeMovement& m = *tube->Movement();
    m.Move(kAhead * 0.55f);  // two whole pieces: the next piece may be a full 0.275
    const Vector3 before = m.HeadDirection();
    m.Move(Vector3(1, 0, 0) * 0.1f);  // one piece
    const float perPiece = 5.0f * TubeTestScene::dt;
    const float turned = math::Angle(before, m.HeadDirection());
    EXPECT_GT(turned, 0.0f);
    EXPECT_LE(turned, perPiece + 1e-3f);
    const Vector3 before2 = m.HeadDirection();
    m.Move(Vector3(1, 0, 0) * 1.0f);  // 0.175 to finish the piece, then 0.275 x 3: four pieces
    EXPECT_LE(math::Angle(before2, m.HeadDirection()), 4 * perPiece + 1e-3f);
    EXPECT_GT(math::Angle(before2, m.HeadDirection()), perPiece);
}

// Joystick-sized steps at the game's turn rate: a piece that ends exactly on its boundary must
// not throw the head back onto the newest waypoint's end, so a steady sideways push turns the
// tube fully and the head advances every frame.
TEST(TubeMovementSteering, ASteadySidewaysPushTurnsTheHeadAndItNeverJumpsBack) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube(8, Vector3(0, 0, -TubeMovement::Height), kAhead, 40.0f, 360.0f);
    TubeMovement& m = *tube->Movement();
    const float step = 3.0f * TubeTestScene::dt;  // the controller's default speed
    for (int frame = 0; frame < 40; ++frame) m.Move(kAhead * step);
    Vector3 previous = tube->Head()->Position();
    for (int frame = 0; frame < 60; ++frame) {
        m.Move(Vector3(1, 0, 0) * step);
        const Vector3 head = tube->Head()->Position();
        // Forward along the facing; a frame clamped at a waypoint is made up by the next.
        EXPECT_GT(glm::dot(head - previous, m.HeadDirection()), step * 0.25f) << "frame " << frame;
        EXPECT_LT(math::Distance(head, previous), step * 2.0f) << "frame " << frame;
        previous = head;
    }
    EXPECT_GT(m.HeadDirection().x, 0.99f);
}

TEST_F(TubeMovementTest, EmptyPileGrowsTheTubeAtTheAnchorNotBehindTheTail) {
    const int startIndex = tube->SegmentCreator()->Index();
    for (int i = 0; i < 60; ++i) Movement().Move(kAhead * 0.1f);
    const auto segments = Movement().Segments();
    ASSERT_GT(segments.size(), 8u);
    TubeSegment* added = segments.back();
    EXPECT_EQ(added->Previous(), nullptr);
    EXPECT_EQ(added->Parent(), tube);
    const TubePosition pose = added->Position();
    const TubePosition anchor = Movement().StartPosition();
    EXPECT_NEAR(math::Angle(pose.ExitRotation, anchor.ExitRotation), 0.0f, 0.1f);
    EXPECT_NEAR(math::Distance(pose.EnterPosition, pose.ExitPosition), TubeTestScene::c, 1e-3f);
    // Made on the top of the pile, where the anchor segment begins; no segment ever lies
    // behind the bottom of the start-up pile (eight segments, the tail's end 7c back).
    EXPECT_NEAR(math::Distance(pose.ExitPosition, anchor.EnterPosition), 0.0f, 1e-3f);
    const float bottom = glm::dot(anchor.EnterPosition, kAhead) - 7 * TubeTestScene::c;
    for (TubeSegment* segment : segments) {
        EXPECT_GE(glm::dot(segment->Position().EnterPosition, kAhead), bottom - 1e-3f);
        EXPECT_GE(glm::dot(segment->Position().ExitPosition, kAhead), bottom - 1e-3f);
    }
    // The material pattern (the worn skin's three materials) runs on from the start-up pile.
    ASSERT_NE(scene.skin, nullptr);
    ASSERT_EQ(scene.skin->Materials().size(), 3u);
    const int made = static_cast<int>(segments.size()) - 8;
    EXPECT_EQ(tube->SegmentCreator()->Index(), (startIndex + made) % 3);
}

TEST_F(TubeMovementTest, PastDistanceStaysBelowOneSegmentAndWaypointsFollowTravel) {
    engine::Random random(7);
    float travelled = 0;
    for (int i = 0; i < 300; ++i) {
        const float angle = random.Range(-60.0f, 60.0f);
        const float length = random.Range(0.0f, 0.7f);
        const Vector3 input = math::AngleAxis(angle, Vector3(0, 0, 1)) *
                              math::Normalized(math::ProjectOnPlane(Movement().HeadDirection(), Vector3(0, 0, 1))) * length;
        const int before = WaypointCount();
        const float pastBefore = Movement().PastDistance();
        Movement().Move(input);
        ASSERT_LT(Movement().PastDistance(), TubeTestScene::s) << "move " << i;
        ASSERT_GE(Movement().PastDistance(), 0.0f) << "move " << i;
        const float advanced = (WaypointCount() - before) * TubeTestScene::s + Movement().PastDistance() - pastBefore;
        travelled += advanced;
        ASSERT_NEAR(advanced, length, 1e-3f) << "move " << i;
    }
    EXPECT_EQ(WaypointCount(), static_cast<int>(std::floor(travelled / TubeTestScene::s + 1e-3f)));
}

TEST_F(TubeMovementTest, CompressionPiecesAndTheWaypointDrop) {
    int compressed = 0;
    auto countCompressed = Movement().SegmentCompressed.Add([&] { ++compressed; });
    Movement().Move(kAhead * 0.55f);  // two whole pieces: factor 1
    ASSERT_FLOAT_EQ(Movement().StrechFactor(), 1.0f);
    const float past = Movement().PastDistance();

    Movement().Move(-kAhead * 0.1f);
    EXPECT_NEAR(Movement().StrechFactor(), (0.275f - 0.1f) / 0.275f, kEps);
    EXPECT_NEAR(Movement().PastDistance(), past - 0.1f, kEps);
    EXPECT_EQ(compressed, 0);
}

TEST_F(TubeMovementTest, CompressionOfPointSixCompletesTwoPiecesAndAPartialOne) {
    int compressed = 0;
    auto countCompressed = Movement().SegmentCompressed.Add([&] { ++compressed; });
    for (int i = 0; i < 8; ++i) Movement().Move(kAhead * 0.275f);  // whole pieces only
    ASSERT_FLOAT_EQ(Movement().StrechFactor(), 1.0f);
    Movement().Move(-Movement().HeadDirection() * 0.6f);
    EXPECT_EQ(compressed, 2);
    EXPECT_NEAR(Movement().StrechFactor(), (0.275f - 0.05f) / 0.275f, kEps);
}

TEST_F(TubeMovementTest, CompressingPastTheNewestWaypointWrapsByTheDifferenceAndDropsIt) {
    Movement().Move(kAhead * 0.425f);  // past = 0.05 beyond the one waypoint
    ASSERT_EQ(WaypointCount(), 1);
    ASSERT_NEAR(Movement().PastDistance(), 0.05f, kEps);
    Movement().Move(-kAhead * 0.1f);
    EXPECT_NEAR(Movement().PastDistance(), 0.05f - 0.1f + 0.275f, kEps);
    EXPECT_EQ(WaypointCount(), 0);
}

TEST_F(TubeMovementTest, ShortFirstSegmentAtTheAnchorSnapsHome) {
    Movement().Move(kAhead * 0.05f);
    ASSERT_LT(Movement().FirstSegment()->Length(), 2 * TubeTestScene::c);
    Movement().Move(-kAhead * 0.01f);
    const TubePosition home = Movement().StartPosition();
    EXPECT_NEAR(math::Distance(Movement().FirstSegment()->Position().ExitPosition, home.ExitPosition), 0.0f, kEps);
    EXPECT_NEAR(math::Distance(HeadPosition(), home.ExitPosition), 0.0f, kEps);
    EXPECT_FLOAT_EQ(Movement().PastDistance(), 0.0f);
}

TEST_F(TubeMovementTest, PullingBackRetracesThePathToTheAnchor) {
    for (int i = 0; i < 20; ++i) Movement().Move(Vector3(0.3f, 1, 0) * 0.1f);
    ASSERT_GT(WaypointCount(), 3);
    for (int i = 0; i < 200 && !Movement().IsCompressed(); ++i) Movement().Move(-Movement().HeadDirection() * 0.1f);
    EXPECT_TRUE(Movement().IsCompressed());
    for (int i = 0; i < 10; ++i) Movement().Move(-Movement().HeadDirection() * 0.1f);
    EXPECT_NEAR(math::Distance(HeadPosition(), Movement().StartPosition().ExitPosition), 0.0f, 1e-3f);
}

TEST_F(TubeMovementTest, ForwardMoveMarksMovedUntilTheNextPhysicsStep) {
    Movement().Move(kAhead * 0.1f);
    EXPECT_TRUE(Movement().MovedLastFrame());
    scene.Frames(2);
    EXPECT_FALSE(Movement().MovedLastFrame());
    Movement().Move(-kAhead * 0.05f);
    EXPECT_FALSE(Movement().MovedLastFrame());
}

TEST_F(TubeMovementTest, ForcedCompressionOfFiveOnThreeWaypointsEndsFullyCompressed) {
    Movement().Move(kAhead * 1.2f);
    ASSERT_EQ(WaypointCount(), 3);
    int done = 0;
    Movement().CompressSegments(5, [&] { ++done; });
    EXPECT_TRUE(Movement().IsForced());
    EXPECT_TRUE(tube->Input()->IsBlocked());
    const Vector3 before = HeadPosition();
    tube->Input()->SetInput(kAhead * 0.3f);  // the player is locked out meanwhile
    EXPECT_LE(HeadPosition().y, before.y + kEps);
    ASSERT_TRUE(scene.engine.RunUntil([&] { return done > 0; }, 600, TubeTestScene::dt));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Movement().IsCompressed());
    EXPECT_FALSE(Movement().IsForced());
    EXPECT_FALSE(tube->Input()->IsBlocked());
}

TEST_F(TubeMovementTest, ForcedCompressionDropsTheAskedNumberOfWaypoints) {
    for (int i = 0; i < 30; ++i) Movement().Move(kAhead * 0.1f);
    const int before = WaypointCount();
    ASSERT_GE(before, 7);
    Movement().CompressSegments(5, nullptr);
    ASSERT_TRUE(scene.engine.RunUntil([&] { return !Movement().IsForced(); }, 600, TubeTestScene::dt));
    EXPECT_EQ(WaypointCount(), before - 5);
}

TEST_F(TubeMovementTest, APushBackDropsTheAskedNumberOfWaypointsAtAnyFrameRate) {
    for (int i = 0; i < 60; ++i) Movement().Move(kAhead * 0.1f);
    const int before = WaypointCount();
    ASSERT_GE(before, 14);
    // Frames at 60, 10 and 4 a second and at the engine's cap: a slow frame must not throw
    // the tube back further than a fast one does.
    int expected = before;
    for (float dt : {1.0f / 60.0f, 0.1f, 0.25f, 1.0f / 3.0f}) {
        if (expected < 3) break;
        scene.engine.clock().deltaTime = dt;
        Movement().CompressSegments(2, nullptr);
        ASSERT_TRUE(scene.engine.RunUntil([&] { return !Movement().IsForced(); }, 600, dt));
        expected -= 2;
        EXPECT_EQ(WaypointCount(), expected) << "frames of " << dt << " s";
    }
}

TEST_F(TubeMovementTest, ANewForcedCompressionRestartsTheCountAndOnlyItsCallbackRuns) {
    for (int i = 0; i < 40; ++i) Movement().Move(kAhead * 0.1f);
    int first = 0, second = 0;
    Movement().CompressSegments(2, [&] { ++first; });
    scene.Frames(3);
    const int atRestart = WaypointCount();
    Movement().CompressSegments(2, [&] { ++second; });
    ASSERT_TRUE(scene.engine.RunUntil([&] { return second > 0; }, 600, TubeTestScene::dt));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(WaypointCount(), atRestart - 2);
    EXPECT_FALSE(tube->Input()->IsBlocked());
}

// A deactivated tube loses the sequence that clears the forward flag; reactivated, its next
// forward move must still be forgotten at the following physics step, or every touch of a
// body would count as a hit from then on.
TEST_F(TubeMovementTest, ForwardFlagStillClearsAfterTheTubeWasDeactivated) {
    Movement().Move(kAhead * 0.1f);
    tube->gameObject()->SetActive(false);
    tube->gameObject()->SetActive(true);
    scene.Frames(2);
    Movement().Move(kAhead * 0.1f);
    ASSERT_TRUE(Movement().MovedLastFrame());
    scene.Frames(2);
    EXPECT_FALSE(Movement().MovedLastFrame());
}

// Ground under a point: a bridge deck within reach along +z wins over the floor; one nearer
// the camera than the point, or beyond 5 units, is not seen.
struct GroundCase {
    const char* name;
    float deckFace;  // camera-side face of a deck over x, y in [-2, 2]; NAN for no deck
    float rayStart;  // depth of the queried point
    float groundZ;   // expected depth of the ground point; NAN for none
};

class TubeMovementGroundTest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(TubeMovementGroundTest, BridgeDeckFirstThenFloor) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube(8, Vector3(0, -5, -TubeMovement::Height));
    const GroundCase g = GetParam();
    if (!std::isnan(g.deckFace)) scene.AddBox("Deck", LayersIds::Bridges, Vector3(0, 0, g.deckFace + 0.1f), Vector3(4, 4, 0.2f));
    const Vector3 point(0.5f, 0.5f, g.rayStart);
    const Vector3 ground = tube->Movement()->GetGroundPoint(point);
    const Vector3 normal = tube->Movement()->GetGroundNormal(point);
    if (std::isnan(g.groundZ)) {
        EXPECT_EQ(ground, math::Zero);
        EXPECT_EQ(normal, math::Zero);
    } else {
        EXPECT_NEAR(ground.z, g.groundZ, 1e-4f);
        EXPECT_NEAR(ground.x, point.x, 1e-4f);
        EXPECT_NEAR(math::Distance(normal, Vector3(0, 0, -1)), 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, TubeMovementGroundTest,
                         ::testing::Values(GroundCase{"FloorOnly", NAN, -1.25f, 0.0f},
                                           GroundCase{"DeckAhead", -0.5f, -1.25f, -0.5f},
                                           GroundCase{"DeckNearerTheCamera", -2.0f, -1.25f, 0.0f},
                                           GroundCase{"FloorOutOfReach", NAN, -5.5f, NAN},
                                           GroundCase{"DeckInReachFloorNot", -1.0f, -5.5f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TubeMovementGround, HeadRidesOnADeckAheadAndPassesUnderOneNearerTheCamera) {
    for (const float deckFace : {-0.5f, -2.0f}) {
        TubeTestScene scene;
        Tube* tube = scene.AddTube();
        // The deck covers the path from y = 1.5 to y = 4.5.
        scene.AddBox("Deck", LayersIds::Bridges, Vector3(0, 3, deckFace + 0.1f), Vector3(2, 3, 0.2f));
        for (int i = 0; i < 20; ++i) tube->Movement()->Move(kAhead * 0.1f);
        const Vector3 head = tube->Head()->Position();
        ASSERT_GT(head.y, 1.6f);
        ASSERT_LT(head.y, 4.4f);
        const float expected = deckFace > -TubeMovement::Height ? deckFace - TubeMovement::Height : -TubeMovement::Height;
        EXPECT_NEAR(head.z, expected, 1e-3f) << "deck face at " << deckFace;
    }
}

// Content a tube cannot move with (no segments, one segment, a stretched length not above the
// compressed one) is reported once and leaves the tube still; nothing throws or hangs. The
// shipped segment never has such lengths: those cases use a copy of it with the stretched
// length changed.
struct UndrivableCase {
    const char* name;
    int length;
    float strechedDistance;
};

class TubeMovementUndrivableTest : public ::testing::TestWithParam<UndrivableCase> {};

TEST_P(TubeMovementUndrivableTest, EveryEntryPointDoesNothing) {
    std::vector<std::string> errors;
    auto previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    TubeTestScene scene;
    scene.strechedDistance = GetParam().strechedDistance;
    Tube* tube = scene.AddTube(GetParam().length);
    engine::SetLogSink(previous);
    ASSERT_NE(tube, nullptr);
    EXPECT_FALSE(errors.empty());
    TubeMovement& m = *tube->Movement();
    const Vector3 head = tube->Head() ? tube->Head()->Position() : math::Zero;

    tube->Input()->SetInput(kAhead * 1.0f);
    m.Move(-kAhead * 0.3f);
    m.CompressSegments(5, nullptr);
    EXPECT_FALSE(m.IsForced());
    EXPECT_FALSE(m.MoveToWaypoint(scene.AddExit(Vector3(0, 2, -TubeMovement::Height), kAhead)->Waypoint()));
    scene.Frames(3);
    EXPECT_FALSE(m.IsForced());
    EXPECT_FALSE(tube->Input()->IsBlocked());
    EXPECT_TRUE(m.Waypoints().empty());
    if (tube->Head()) {
        EXPECT_NEAR(math::Distance(tube->Head()->Position(), head), 0.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, TubeMovementUndrivableTest,
                         ::testing::Values(UndrivableCase{"NoSegments", 0, 0.375f},
                                           UndrivableCase{"OneSegment", 1, 0.375f},
                                           UndrivableCase{"StretchedEqualsCompressed", 8, 0.1f},
                                           UndrivableCase{"StretchedBelowCompressed", 8, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Forced moves: a tube laid straight up from (0, 0) and targets placed around its path.
class TubeMovementForcedTest : public ::testing::Test {
protected:
    TubeMovement& Movement() { return *tube->Movement(); }
    int WaypointCount() { return static_cast<int>(Movement().Waypoints().size()); }
    bool RunUntilFree() {
        return scene.engine.RunUntil([&] { return !Movement().IsForced(); }, 1200, TubeTestScene::dt);
    }
    TubeWaypoint* Marker(const Vector3& position, const Vector3& up) {
        return scene.AddExit(position, up)->Waypoint();
    }

    TubeTestScene scene;
    Tube* tube = scene.AddTube();
};

TEST_F(TubeMovementForcedTest, DrawIntoTheExitTurnsEveryPlannedEntryIntoAWaypointAndConnects) {
    Movement().Move(kAhead * 1.6f);
    const int before = WaypointCount();
    const Vector3 end = Movement().Waypoints()[0].ExitPosition;
    TubeExit* exit = scene.AddExit(end + Vector3(0.3f, 1.2f, 0), kAhead);
    TubeExit* connected = nullptr;
    auto noteExit = Movement().ConnectedToExit.Add([&](TubeExit* e) { connected = e; });

    Movement().MoveToExit(exit);
    const int planned = static_cast<int>(Movement().FakeWaypoints().size());
    ASSERT_GE(planned, 2);  // searched entries plus the joining one
    EXPECT_TRUE(tube->Input()->IsBlocked());
    EXPECT_FALSE(tube->Collision()->IsEnabled());

    ASSERT_TRUE(RunUntilFree());
    scene.Frames(1);
    EXPECT_EQ(connected, exit);
    EXPECT_EQ(WaypointCount(), before + planned);
    EXPECT_TRUE(Movement().FakeWaypoints().empty());
    const Vector3 target = exit->Waypoint()->Position();
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), target), 0.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(Movement().HeadDirection(), kAhead), 0.0f, 0.1f);
    // Connected for good: no input, no contacts.
    EXPECT_TRUE(tube->Input()->IsBlocked());
    EXPECT_FALSE(tube->Collision()->IsEnabled());
    const Vector3 head = tube->Head()->Position();
    tube->Input()->SetInput(kAhead * 0.3f);
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), head), 0.0f, 1e-6f);
}

TEST_F(TubeMovementForcedTest, PlanStepsStraightBackOutOfTheTargetAndBendsAtMost40DegreesPerEntry) {
    Movement().Move(kAhead * 1.6f);
    // The target faces away from the path: the tube must come round to enter it.
    TubeWaypoint* target = Marker(Vector3(1.5f, 2.5f, -TubeMovement::Height), Vector3(0, -1, 0));
    ASSERT_TRUE(Movement().MoveToWaypoint(target));
    std::vector<TubePosition> plan = Movement().FakeWaypoints();
    ASSERT_GE(plan.size(), 3u);
    // Entry 0 ends at the target; its step back starts from straight out of the target
    // (+y, against its up) and is already turned towards the path by at most 40 degrees.
    EXPECT_NEAR(math::Distance(plan[0].ExitPosition, target->Position()), 0.0f, 1e-4f);
    EXPECT_LE(math::Angle(plan[0].EnterPosition - plan[0].ExitPosition, Vector3(0, 1, 0)), 40.0f + 0.05f);
    for (std::size_t i = 0; i + 2 < plan.size(); ++i) {
        EXPECT_NEAR(math::Distance(plan[i].EnterPosition, plan[i].ExitPosition), TubeTestScene::s, 1e-4f);
        const float bend = math::Angle(plan[i].ExitPosition - plan[i].EnterPosition,
                                       plan[i + 1].ExitPosition - plan[i + 1].EnterPosition);
        EXPECT_LE(bend, 40.0f + 0.05f);
    }
    ASSERT_TRUE(RunUntilFree());
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), target->Position()), 0.0f, 1e-3f);
}

TEST_F(TubeMovementForcedTest, RetreatsToTheNearestRecordedWaypointFirst) {
    Movement().Move(kAhead * 2.3f);
    ASSERT_EQ(WaypointCount(), 6);
    // Beside item 3's end, entered along +y: its first step back lands nearest item 3.
    const Vector3 near3 = Movement().Waypoints()[3].ExitPosition;
    TubeWaypoint* target = Marker(near3 + Vector3(0.45f, 0.375f, 0), kAhead);
    ASSERT_TRUE(Movement().MoveToWaypoint(target));
    const int planned = static_cast<int>(Movement().FakeWaypoints().size());
    int fewest = WaypointCount();
    ASSERT_TRUE(scene.engine.RunUntil([&] {
        fewest = std::min(fewest, WaypointCount());
        return !Movement().IsForced();
    }, 1200, TubeTestScene::dt));
    EXPECT_EQ(fewest, 3);
    EXPECT_EQ(WaypointCount(), 3 + planned);
    EXPECT_TRUE(Movement().FakeWaypoints().empty());
}

TEST_F(TubeMovementForcedTest, ATubeStillAtItsAnchorIsDrawnFromTheAnchorPose) {
    TubeWaypoint* target = Marker(Movement().StartPosition().ExitPosition + Vector3(0, 0.9f, 0), kAhead);
    int finished = 0;
    ASSERT_TRUE(Movement().MoveToWaypoint(target, [&] { ++finished; }));
    const int planned = static_cast<int>(Movement().FakeWaypoints().size());
    ASSERT_TRUE(RunUntilFree());
    scene.Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(WaypointCount(), planned);
    EXPECT_NEAR(math::Distance(Movement().Waypoints().back().EnterPosition, Movement().StartPosition().ExitPosition), 0.0f,
                1e-4f);
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), target->Position()), 0.0f, 1e-3f);
    EXPECT_FALSE(tube->Input()->IsBlocked());
}

TEST_F(TubeMovementForcedTest, ASecondRequestWhileForcedIsRefused) {
    Movement().Move(kAhead * 1.0f);
    TubeWaypoint* target = Marker(Vector3(0, 2.5f, -TubeMovement::Height), kAhead);
    int second = 0;
    EXPECT_TRUE(Movement().MoveToWaypoint(target));
    EXPECT_FALSE(Movement().MoveToWaypoint(target, [&] { ++second; }));
    ASSERT_TRUE(RunUntilFree());
    EXPECT_EQ(second, 0);
}

TEST_F(TubeMovementForcedTest, AHopelessPlanHandsTheTubeBackToThePlayer) {
    Movement().Move(kAhead * 1.0f);
    const int before = WaypointCount();
    int finished = 0;
    // More than 50 steps of s away: the search gives up.
    TubeWaypoint* target = Marker(Vector3(0, 40, -TubeMovement::Height), kAhead);
    tube->Collision()->Disable();
    Movement().MoveToWaypoint(target, [&] { ++finished; });
    EXPECT_FALSE(Movement().IsForced());
    EXPECT_FALSE(tube->Input()->IsBlocked());
    EXPECT_TRUE(tube->Collision()->IsEnabled());
    EXPECT_EQ(WaypointCount(), before);
    EXPECT_TRUE(Movement().FakeWaypoints().empty());
    scene.Frames(5);
    EXPECT_EQ(finished, 0);
}

TEST_F(TubeMovementForcedTest, AnExitWithinReachOfTheNewestWaypointPlansOneEntryAndTheJoin) {
    Movement().Move(kAhead * 1.6f);
    const int before = WaypointCount();
    const TubePosition newest = Movement().Waypoints()[0];
    TubeWaypoint* target = Marker(newest.ExitPosition + Vector3(0, 0.3f, 0), kAhead);
    ASSERT_TRUE(Movement().MoveToWaypoint(target));
    const std::vector<TubePosition> plan = Movement().FakeWaypoints();
    ASSERT_EQ(plan.size(), 2u);
    // The joining entry runs from the newest waypoint's end to where the searched one begins.
    EXPECT_NEAR(math::Distance(plan[1].EnterPosition, newest.ExitPosition), 0.0f, 1e-4f);
    EXPECT_NEAR(math::Distance(plan[1].ExitPosition, plan[0].EnterPosition), 0.0f, 1e-4f);
    ASSERT_TRUE(RunUntilFree());
    EXPECT_EQ(WaypointCount(), before + 2);
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), target->Position()), 0.0f, 1e-3f);
}

// A draw that joins from the newest waypoint's end leaves a short entry on the path. Pulling
// back over it must retrace it like any other waypoint: the tube only snaps home once no
// waypoint is left, never with its body still laid out.
TEST_F(TubeMovementForcedTest, PullingBackOverAShortJoiningEntryRetracesIt) {
    Movement().Move(kAhead * 1.6f);
    const TubePosition newest = Movement().Waypoints()[0];
    ASSERT_TRUE(Movement().MoveToWaypoint(Marker(newest.ExitPosition + Vector3(0, 0.3f, 0), kAhead)));
    ASSERT_TRUE(RunUntilFree());
    scene.Frames(1);
    ASSERT_LT(math::Distance(Movement().Waypoints()[1].EnterPosition, Movement().Waypoints()[1].ExitPosition),
              2 * TubeTestScene::c);
    const Vector3 home = Movement().StartPosition().ExitPosition;
    for (int i = 0; i < 400 && !Movement().IsCompressed(); ++i) {
        Movement().Move(-Movement().HeadDirection() * 0.05f);
        if (WaypointCount() > 0) {
            ASSERT_GT(math::Distance(tube->Head()->Position(), home), 0.3f) << "move " << i << ", "
                                                                            << WaypointCount() << " waypoints left";
        }
    }
    EXPECT_TRUE(Movement().IsCompressed());
}

// Each planned entry is glided over in 0.2 s of frame time whatever the joystick does.
TEST_F(TubeMovementForcedTest, EveryPlannedEntryTakesAFifthOfASecond) {
    Movement().Move(kAhead * 1.6f);
    const Vector3 end = Movement().Waypoints()[0].ExitPosition;
    TubeWaypoint* target = Marker(end + Vector3(0, 1.5f, 0), kAhead);
    ASSERT_TRUE(Movement().MoveToWaypoint(target));
    ASSERT_EQ(Movement().FakeWaypoints().size(), 4u);  // three searched entries and the join
    std::vector<int> addedAtFrame;
    int frame = 0, count = WaypointCount();
    ASSERT_TRUE(scene.engine.RunUntil([&] {
        ++frame;
        if (Movement().IsForced()) tube->Input()->SetInput(kAhead * 0.5f);  // ignored: blocked
        if (WaypointCount() > count) addedAtFrame.push_back(frame);
        count = WaypointCount();
        return !Movement().IsForced();
    }, 600, TubeTestScene::dt));
    ASSERT_EQ(addedAtFrame.size(), 4u);
    const int perEntry = static_cast<int>(std::lround(0.2f / TubeTestScene::dt));
    for (std::size_t i = 1; i < addedAtFrame.size(); ++i) {
        const int frames = addedAtFrame[i] - addedAtFrame[i - 1];
        EXPECT_GE(frames, perEntry) << "entry " << i;
        EXPECT_LE(frames, perEntry + 1) << "entry " << i;
    }
}

TEST_F(TubeMovementForcedTest, APushBackIsIgnoredWhileTheTubeIsDrawnIn) {
    Movement().Move(kAhead * 1.6f);
    TubeExit* exit = scene.AddExit(Vector3(0, 3, -TubeMovement::Height), kAhead);
    Movement().MoveToExit(exit);
    Movement().CompressSegments(5, nullptr);
    const int planned = static_cast<int>(Movement().FakeWaypoints().size());
    ASSERT_TRUE(RunUntilFree());
    EXPECT_GE(WaypointCount(), planned);
    EXPECT_NEAR(math::Distance(tube->Head()->Position(), exit->Waypoint()->Position()), 0.0f, 1e-3f);
}

}  // namespace
