/*
 * Drives a bridge's enter and exit handlers, mostly by direct calls, and checks which head holds
 * each end, whether its tube is being moved by force and what its hat was asked to do. The fixture
 * builds two trigger ends six units apart and tubes that start away from them, so claims come from
 * the test's own calls unless a tube is driven in. The leave table varies which end was claimed,
 * which is left and whether a body still lies there.
 */
#include "game/tube/Bridge.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/tube/BridgeWaypoint.h"
#include "game/tube/FoldableHat.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovementConstrainer.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

// A hat that only writes down what the bridge asked of it.
class RecordingHat : public engine::Component, public FoldableHat {
public:
    void Fold() override { calls.push_back("fold"); }
    void Unfold() override { calls.push_back("unfold"); }
    std::vector<std::string> calls;
};

// A bridge whose two ends are trigger boxes at `firstAt` and `secondAt` (each the size of
// its occupancy box), with their poses just inside the ends.
class BridgeTest : public ::testing::Test {
protected:
    // Both ends have to exist before SetWaypoints, and the bridge gets them before any root joins
    // the batch.
    BridgeTest() {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Bridge");
        first = AddEnd("First", Vector3(-3, 6, -1.25f), Vector3(1, 0, 0));
        second = AddEnd("Second", Vector3(3, 6, -1.25f), Vector3(-1, 0, 0));
        bridge = go->AddComponent<Bridge>();
        bridge->SetWaypoints(first, second);
        batch.AddRoot(first->gameObject());
        batch.AddRoot(second->gameObject());
        batch.AddRoot(go);
    }

    BridgeWaypoint* AddEnd(const std::string& name, const Vector3& at, const Vector3& onto) {
        auto* end = engine::GameObject::Create(name);
        end->SetLayer(LayersIds::Bridges);
        end->transform()->SetPosition(at);
        end->transform()->SetLocalScale(Vector3(1, 1, 2));
        auto* box = end->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* pose = engine::GameObject::Create(name + "Pose", end->transform());
        // The pose sits half a unit towards the other end, so the first is at x = -3 + 0.5 = -2.5
        // and the second at 2.5. Its forward looks along -Z and its up points onto the deck.
        pose->transform()->SetPositionAndRotation(at + onto * 0.5f, math::LookRotation(Vector3(0, 0, -1), onto));
        auto* waypoint = end->AddComponent<BridgeWaypoint>();
        waypoint->SetWaypoint(pose->AddComponent<TubeWaypoint>());
        return waypoint;
    }

    // A tube far from both ends (unless told otherwise), stretched a little so it can be
    // drawn in, optionally wearing a hat.
    Tube* AddTube(float x, bool withHat = true) {
        Tube* tube = scene.AddTube(8, Vector3(x, 0, -TubeMovement::Height));
        tube->Movement()->Move(Vector3(0, 0.8f, 0));
        if (withHat) {
            auto* hat = engine::GameObject::Create("Hat", tube->Head()->transform());
            hats.push_back(hat->AddComponent<RecordingHat>());
        }
        return tube;
    }
    RecordingHat* HatOf(Tube* tube) { return tube->Head()->GetComponentInChildren<RecordingHat>(); }

    TubeTestScene scene;
    BridgeWaypoint* first = nullptr;
    BridgeWaypoint* second = nullptr;
    Bridge* bridge = nullptr;
    std::vector<RecordingHat*> hats;
};

// The first end is claimed before the second; in this order both claims stand and both tubes are
// drawn.
TEST_F(BridgeTest, TheSecondEndDrawsInAnotherTubeWhileTheFirstIsClaimed) {
    Tube* a = AddTube(-6);
    Tube* b = AddTube(6);
    bridge->OnFirstWaypointEntered(a->Head());
    bridge->OnSecondWaypointEntered(b->Head());
    EXPECT_EQ(bridge->FirstWaypointHead(), a->Head());
    EXPECT_EQ(bridge->SecondWaypointHead(), b->Head());
    EXPECT_TRUE(a->Movement()->IsForced());
    EXPECT_TRUE(b->Movement()->IsForced());
}

// The same two claims in the opposite order: the second end's claim blocks the first, and the
// refused head keeps its hat untouched.
TEST_F(BridgeTest, TheFirstEndIsNotClaimedWhileTheSecondIs) {
    Tube* a = AddTube(-6);
    Tube* b = AddTube(6);
    bridge->OnSecondWaypointEntered(b->Head());
    bridge->OnFirstWaypointEntered(a->Head());
    EXPECT_EQ(bridge->FirstWaypointHead(), nullptr);
    EXPECT_FALSE(a->Movement()->IsForced());
    EXPECT_TRUE(HatOf(a)->calls.empty());
}

TEST_F(BridgeTest, AHeadThatClaimedTheFirstEndCrossesTheSecondWithoutBeingDrawnBack) {
    Tube* a = AddTube(-6);
    bridge->OnFirstWaypointEntered(a->Head());
    scene.engine.RunUntil([&] { return !a->Movement()->IsForced(); }, 900, TubeTestScene::dt);  // drawn onto the deck
    // The wait is bounded at 900, so the end of the draw is confirmed before the second end is
    // entered.
    ASSERT_FALSE(a->Movement()->IsForced());
    bridge->OnSecondWaypointEntered(a->Head());
    EXPECT_EQ(bridge->SecondWaypointHead(), nullptr);
    EXPECT_FALSE(a->Movement()->IsForced());
    // Only the first entry folded the hat; crossing the far end added no call.
    EXPECT_EQ(HatOf(a)->calls, std::vector<std::string>({"fold"}));
}

TEST_F(BridgeTest, AClaimHoldsWhenTheDrawWasRefusedBecauseTheTubeWasAlreadyForced) {
    Tube* a = AddTube(-6);
    // Compressing puts the movement in its forced state first, so the bridge's own draw has to be
    // refused.
    a->Movement()->CompressSegments(1);
    ASSERT_TRUE(a->Movement()->IsForced());
    bridge->OnFirstWaypointEntered(a->Head());
    EXPECT_EQ(bridge->FirstWaypointHead(), a->Head());
    EXPECT_TRUE(a->Movement()->FakeWaypoints().empty());  // no planned draw was started
}

TEST_F(BridgeTest, AHeadWithoutAHatPassesEveryEndWithoutHatCalls) {
    Tube* a = AddTube(-6, false);
    // The head enters both ends before leaving either; a bridge that assumed a hat would fail in
    // one of these four calls.
    bridge->OnFirstWaypointEntered(a->Head());
    bridge->OnSecondWaypointEntered(a->Head());
    bridge->OnSecondWaypointExited(a->Head());
    bridge->OnFirstWaypointExited(a->Head());
    EXPECT_EQ(bridge->FirstWaypointHead(), nullptr);  // its end was empty: freed
    EXPECT_TRUE(hats.empty());
}

// How the ends' emptiness and the leaving head's claim decide what a leave does.
struct LeaveCase {
    const char* what;
    bool leaveFirst;        // which end the head leaves
    bool claimedFirst;      // which end the head had claimed
    bool bodyInEnd;         // a tube body lies across the end it leaves
    bool endFreed;          // the left end's claim is gone afterwards
    bool unfolded;          // the head's hat stood up again
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of its
// raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.what; }


class BridgeLeaveTest : public BridgeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BridgeLeaveTest, LeavingAnEndFreesItOrUnfoldsTheHat) {
    const LeaveCase& c = GetParam();
    Tube* a = AddTube(-6);
    Tube* other = AddTube(6);
    if (c.claimedFirst)
        bridge->OnFirstWaypointEntered(a->Head());
    else
        bridge->OnSecondWaypointEntered(a->Head());
    // Entering may already have folded the hat; clearing leaves only what the exit asks for.
    HatOf(a)->calls.clear();
    BridgeWaypoint* left = c.leaveFirst ? first : second;
    // Another tube's body across the end's box makes it not empty.
    if (c.bodyInEnd) {
        TubeSegment* segment = other->Movement()->Segments()[3];
        // For the first end the segment runs from x = -3.3 to -2.7 at y = 6, right through the
        // middle of the box.
        segment->SetPosition(TubePosition(left->transform()->position() - Vector3(0.3f, 0, 0), math::Identity,
                                          left->transform()->position() + Vector3(0.3f, 0, 0), math::Identity));
    }
    // A frame passes so that physics has the moved segment before the end is asked whether it is
    // empty.
    scene.Frames(1);
    ASSERT_EQ(left->IsEmpty(), !c.bodyInEnd) << c.what;
    if (c.leaveFirst)
        bridge->OnFirstWaypointExited(a->Head());
    else
        bridge->OnSecondWaypointExited(a->Head());
    TubeHead* claim = c.leaveFirst ? bridge->FirstWaypointHead() : bridge->SecondWaypointHead();
    // Freeing is compared only when the head leaves the end it claimed; in the far-end rows
    // endFreed is not read.
    const bool ownEnd = c.leaveFirst == c.claimedFirst;
    if (ownEnd) {
        EXPECT_EQ(claim == nullptr, c.endFreed) << c.what;
    }
    // An untouched hat counts as not unfolded: its empty list differs from a single unfold.
    EXPECT_EQ(HatOf(a)->calls == std::vector<std::string>({"unfold"}), c.unfolded) << c.what;
}

// The first four rows leave the claimed end, where only emptiness decides whether it is freed. The
// last three leave the other end, where a body still lying there unfolds the hat.
INSTANTIATE_TEST_SUITE_P(
    Ends, BridgeLeaveTest,
    ::testing::Values(LeaveCase{"own first end, empty: freed", true, true, false, true, false},
                      LeaveCase{"own first end, body across it: kept", true, true, true, false, false},
                      LeaveCase{"own second end, empty: freed", false, false, false, true, false},
                      LeaveCase{"own second end, body across it: kept", false, false, true, false, false},
                      LeaveCase{"far end with the body still in it: hat unfolds", false, true, true, false, true},
                      LeaveCase{"far end already empty: hat stays folded", false, true, false, false, false},
                      LeaveCase{"first end crossed by the second's claimant, body in it", true, false, true, false, true}));

// The tube starts at y = 0, well below the ends at y = 6, and one frame passes before they are
// asked.
TEST_F(BridgeTest, EndsAreEmptyWithNoTubeBodyInTheirBox) {
    AddTube(-6);
    scene.Frames(1);
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_TRUE(second->IsEmpty());
}

TEST_F(BridgeTest, AHeadCrossingAnEndTriggerIsReportedByTheEnd) {
    // Anchored just below the first end, driven up through it by the physics step.
    Tube* a = scene.AddTube(8, Vector3(-3, 4.2f, -TubeMovement::Height));
    std::vector<std::string> seen;
    auto entered = first->TriggerEntered.Add([&](TubeHead* h) { seen.push_back(h == a->Head() ? "entered" : "?"); });
    auto exited = first->TriggerExited.Add([&](TubeHead* h) { seen.push_back(h == a->Head() ? "exited" : "?"); });
    // At most 60 steps of 0.05 ask for 3 units of travel in all, and the loop stops at the first
    // report.
    for (int i = 0; i < 60 && seen.empty(); ++i) {
        a->Movement()->Move(Vector3(0, 0.05f, 0));
        scene.Frames(1);
    }
    ASSERT_EQ(seen, std::vector<std::string>({"entered"}));
    // The bridge reacted to the same event without any direct call to its handler.
    EXPECT_EQ(bridge->FirstWaypointHead(), a->Head());
    EXPECT_EQ(HatOf(a), nullptr);
}

TEST(TubeMovementConstrainerEvents, AHeadEnteringAndLeavingTheVolumeIsTold) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    engine::GameObject* go = scene.AddBox("Deck", LayersIds::Bridges, Vector3(0, 3, -1.25f), Vector3(1, 1, 1));
    auto* constrainer = go->AddComponent<TubeMovementConstrainer>();
    std::vector<std::string> seen;
    auto on = constrainer->HeadEntered.Add([&](TubeHead*) { seen.push_back("on"); });
    auto off = constrainer->HeadExited.Add([&](TubeHead*) { seen.push_back("off"); });
    engine::Collider* head = tube->Head()->GetComponent<engine::Collider>();
    engine::Collider* wall = scene.AddBox("Wall", LayersIds::Obstacles, Vector3(5, 5, -1.25f), Vector3(1, 1, 1))
                                 ->GetComponent<engine::Collider>();
    // The handlers are called directly, so no physics step is needed.
    constrainer->OnTriggerEnter(head);
    constrainer->OnTriggerEnter(wall);  // not a head: ignored
    constrainer->OnTriggerExit(head);
    EXPECT_EQ(seen, std::vector<std::string>({"on", "off"}));
}

}  // namespace
