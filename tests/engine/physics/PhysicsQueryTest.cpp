#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "tests/engine/physics/PhysicsSceneFixture.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine::testing_physics {
namespace {

constexpr int kTubes = 6, kObstacles = 7, kGround = 9, kBridges = 10;

using PhysicsQueries = PhysicsScene;

TEST_F(PhysicsQueries, GroundCastPrefersTheBridgeMaskThenTheFloor) {
    auto* floor = Box("floor", {0, 0, 1.5f}, {20, 20, 1}, kGround);
    auto* deck = Box("deck", {3, 0, 0.2f}, {2, 2, 0.4f}, kBridges);
    RaycastHit hit;
    const int bridges = 1 << kBridges, floorMask = 1 << kGround;
    // Over the deck: the Bridges mask sees only the deck.
    ASSERT_TRUE(Physics::Raycast({3, 0, -1.25f}, math::Forward, hit, 5.0f, bridges, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, deck);
    EXPECT_NEAR(hit.distance, 1.25f, 1e-4f);
    EXPECT_TRUE(VecNear(hit.point, {3, 0, 0}));
    EXPECT_TRUE(VecNear(hit.normal, -math::Forward));
    ASSERT_TRUE(Physics::Raycast({3, 0, -1.25f}, math::Forward, hit, 5.0f, floorMask));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 2.25f, 1e-4f);
    // Beside the deck the bridge cast misses; under it (origin past the deck) too.
    EXPECT_FALSE(Physics::Raycast({0, 0, -1.25f}, math::Forward, hit, 5.0f, bridges));
    EXPECT_FALSE(Physics::Raycast({3, 0, 0.6f}, math::Forward, hit, 5.0f, bridges));
    // Out of reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, -4.1f}, math::Forward, hit, 5.0f, floorMask));
    EXPECT_EQ(hit.transform(), floor->transform());
}

// The trigger's near face is at z 0.9 and the wall's at 1.9, so a query that sees triggers stops
// at the zone and one that ignores them reaches the wall. Ignore and Collide are each paired with
// the opposite global setting to show that the request wins.
TEST_F(PhysicsQueries, TriggersFollowTheRequestOrTheGlobalSwitch) {
    auto* zone = Box("zone", {0, 0, 1}, {2, 2, 0.2f});
    zone->SetIsTrigger(true);
    auto* wall = Box("wall", {0, 0, 2}, {2, 2, 0.2f});
    Ray ray({0, 0, -1}, math::Forward);
    RaycastHit hit;
    struct Case {
        bool global;
        QueryTriggerInteraction q;
        Collider* expected;
    };
    const Case cases[] = {{true, QueryTriggerInteraction::UseGlobal, zone},
                          {false, QueryTriggerInteraction::UseGlobal, wall},
                          {true, QueryTriggerInteraction::Ignore, wall},
                          {false, QueryTriggerInteraction::Collide, zone}};
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        ASSERT_TRUE(Physics::Raycast(ray, hit, 10, Physics::AllLayers, c.q));
        EXPECT_EQ(hit.collider, c.expected);
    }
}

TEST_F(PhysicsQueries, CollidersFollowTheirTransforms) {
    auto* root = GameObject::Create("root");
    auto* box = Make<BoxCollider>("box", {0, 0, 0}, 0, root->transform());
    RaycastHit hit;
    // Despite its name this casts along +z from z -10, so x alone decides whether the box is hit.
    auto castDownAt = [&](float x) { return Physics::Raycast({x, 0, -10}, math::Forward, hit, 20); };
    EXPECT_TRUE(castDownAt(0));
    box->transform()->SetPosition({5, 0, 0});
    EXPECT_FALSE(castDownAt(0));
    EXPECT_TRUE(castDownAt(5));
    root->transform()->SetPosition({10, 0, 0});  // through the parent
    EXPECT_TRUE(castDownAt(15));
    root->transform()->SetLocalScale({4, 1, 1});  // scale grows the box to 4 wide (and moves it)
    // The child's offset of 5 is scaled as well, so the centre lies at 10 + 5 * 4 = 30 and the box
    // reaches 2 to each side. Probes at 1.9 and 2.1 bracket that edge.
    EXPECT_TRUE(castDownAt(30 + 1.9f));
    EXPECT_FALSE(castDownAt(30 + 2.1f));
    box->SetSize({2, 1, 1});  // 8 wide now
    EXPECT_TRUE(castDownAt(30 + 3.9f));
    box->SetCenter({-1, 0, 0});  // local units, scaled: -4
    // The centre is now at 26 with half width 4, so the box spans 22 to 30 and this ray at 22.1 is
    // just inside.
    EXPECT_TRUE(castDownAt(30 - 7.9f));
    box->gameObject()->SetLayer(kObstacles);
    EXPECT_FALSE(Physics::Raycast({26, 0, -10}, math::Forward, hit, 20, 1 << kTubes));
    EXPECT_TRUE(Physics::Raycast({26, 0, -10}, math::Forward, hit, 20, 1 << kObstacles));
}


// A query picks up only the moved colliders it can see; the rest must still be picked up by
// the first query (or step) that can, however many queries came between.
TEST_F(PhysicsQueries, MovesOnLayersAQueryCannotSeeAreKeptForTheNextThatCan) {
    auto* tube = Box("tube", {0, 0, 0}, {1, 1, 1}, kTubes);
    auto* ground = Box("ground", {0, 0, 5}, {1, 1, 1}, kGround);
    RaycastHit hit;
    const int tubes = 1 << kTubes, groundMask = 1 << kGround;
    auto hitsAt = [&](float x, int mask) { return Physics::Raycast({x, 0, -10}, math::Forward, hit, 20, mask); };
    ASSERT_TRUE(hitsAt(0, tubes));
    tube->transform()->SetPosition({5, 0, 0});
    tube->SetSize({3, 1, 1});
    ground->transform()->SetPosition({20, 0, 5});
    // The ground ray sees the moved ground, not the tube.
    EXPECT_TRUE(hitsAt(20, groundMask));
    EXPECT_FALSE(hitsAt(5, groundMask));
    EXPECT_TRUE(hitsAt(20, groundMask));  // nothing moved since: the quick path
    // The tube's move and resize were kept for the tube query.
    EXPECT_FALSE(hitsAt(0, tubes));
    // At x 5 and 3 wide the tube spans 3.5 to 6.5, so a hit at 6.4 needs both the move and the new
    // size; with the old width it would end at 5.5.
    EXPECT_TRUE(hitsAt(6.4f, tubes));
    // A move onto a layer changes which queries see it, in both directions.
    tube->gameObject()->SetLayer(kObstacles);
    tube->transform()->SetPosition({-5, 0, 0});
    EXPECT_FALSE(hitsAt(-5, tubes));
    // The tube must also be gone from its former place for the mask that used to see it.
    EXPECT_FALSE(hitsAt(5, tubes));
    EXPECT_TRUE(hitsAt(-5, 1 << kObstacles));
}
TEST_F(PhysicsQueries, WithoutAutoSyncMovesAreSeenFromTheNextStep) {
    world().autoSyncTransforms = false;
    auto* box = Box("box", {0, 0, 0});
    box->transform()->SetPosition({5, 0, 0});  // moved after it registered: still seen
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({5, 0, -10}, math::Forward, hit, 20));
    world().FixedStep();
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics::Raycast({5, 0, -10}, math::Forward, hit, 20));  // the last step's pose
    box->SetSize({30, 1, 1});  // its own settings apply at once
    // The size grows around the stepped pose at x 5, giving -10 to 20, so a ray at -4.9 hits
    // although the old box began at 4.5.
    EXPECT_TRUE(Physics::Raycast({-4.9f, 0, -10}, math::Forward, hit, 20));
    world().FixedStep();
    // The step takes the box to x 10, spanning -5 to 25. A box left at 5 would fail both checks:
    // it covers -5.1 and ends at 20.
    EXPECT_FALSE(Physics::Raycast({-5.1f, 0, -10}, math::Forward, hit, 20));
    EXPECT_TRUE(Physics::Raycast({24.9f, 0, -10}, math::Forward, hit, 20));
    box->transform()->SetPosition({0, 0, 0});
    world().SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({-14.9f, 0, -10}, math::Forward, hit, 20));
}

TEST_F(PhysicsQueries, InactiveAndDisabledCollidersAreNotHit) {
    auto* box = Box("box", {0, 0, 0});
    RaycastHit hit;
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::Forward, hit));
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::Forward, hit));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, math::Forward, hit));
    box->gameObject()->SetLayer(PhysicsWorld::kIgnoreRaycastLayer);  // not in the default mask
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::Forward, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, math::Forward, hit, 10, Physics::AllLayers));
}

// The ray starts inside the block, which is on the queried layer, yet must not report it. The
// wall's near face at x 3.5 sets the distance.
TEST_F(PhysicsQueries, ABlockCastingFromItsCentreSeesTheNextWall) {
    auto* block = Box("block", {0, 0, 0}, {1, 1, 1}, kObstacles);
    Box("wall", {4, 0, 0}, {1, 1, 1}, kObstacles);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(block->transform()->position(), math::Right, hit, 10, 1 << kObstacles));
    EXPECT_EQ(hit.collider->gameObject()->name(), "wall");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsQueries, RaycastAllIsNearestFirst) {
    Box("far", {0, 0, 6});
    Make<SphereCollider>("near", {0, 0, 2});
    auto* cap = Make<CapsuleCollider>("mid", {0, 0, 4});
    // Direction 0 lays the capsule along x, so the ray meets its side: centre z 4 less radius 0.5,
    // cast from z -1, gives 4.5.
    cap->SetDirection(0);
    auto hits = Physics::RaycastAll(Ray({0, 0, -1}, math::Forward), 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "near");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "mid");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "far");
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
}

// a begins at x 1.1 and d at y 1.1, so the query box's half length of 1.2 overlaps one or the
// other by 0.1, depending on its turn. a is listed before b although b sits at the query's centre.
TEST_F(PhysicsQueries, OverlapBoxRotatedWithMaskInCreationOrder) {
    auto* a = Box("a", {1.6f, 0, 0}, {1, 1, 1}, kTubes);
    auto* b = Box("b", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kTubes);
    auto* c = Box("c", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kObstacles);
    Box("d", {0, 1.6f, 0}, {1, 1, 1}, kTubes);
    // A thin box along X: reaches a, misses d unless turned a quarter about Z.
    Vector3 half(1.2f, 0.1f, 0.1f);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, half, math::Identity, 1 << kTubes), (std::vector<Collider*>{a, b}));
    auto turned = Physics::OverlapBox({0, 0, 0}, half, math::Euler(0, 0, 90), 1 << kTubes);
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0], b);
    EXPECT_EQ(turned[1]->gameObject()->name(), "d");
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, half), (std::vector<Collider*>{a, b, c}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.2f, 1 << kObstacles), (std::vector<Collider*>{c}));
}

// A forward ray from z -5 would hit this box, so each missed cast below comes from its one bad
// argument: a zero direction, a NaN or a negative distance.
TEST_F(PhysicsQueries, BadInputGivesNoHit) {
    Box("box", {0, 0, 0});
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, -5}, math::Forward, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::Forward, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::Forward, hit, nan));
    EXPECT_TRUE(Physics::OverlapBox({nan, 0, 0}, {1, 1, 1}).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {-1, -1, -1}).size() == 1);  // sign of extents ignored
}

TEST_F(PhysicsQueries, ColliderRaycastAndBounds) {
    auto* cap = Make<CapsuleCollider>("cap", {0, 0, 0});
    cap->SetHeight(4);
    cap->SetRadius(0.5f);
    // Direction 2 is the z axis. The height includes both round ends, so the capsule spans z -2 to
    // 2 and the ray from -5 enters after 3; a height without them would give 2.5.
    cap->SetDirection(2);
    Bounds b = cap->bounds();
    EXPECT_TRUE(VecNear(b.min, {-0.5f, -0.5f, -2}));
    EXPECT_TRUE(VecNear(b.max, {0.5f, 0.5f, 2}));
    RaycastHit hit;
    ASSERT_TRUE(cap->Raycast(Ray({0, 0, -5}, math::Forward), hit, 10));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_EQ(hit.collider, cap);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    auto* rb = Body(cap);
    EXPECT_EQ(cap->attachedRigidbody(), rb);
}

TEST(LayerMaskTest, BuiltInNamesUserLayersAndContains) {
    struct Case {
        const char* name;
        int layer;
    };
    LayerMask::NameLayer(20, "Twenty");
    LayerMask::NameLayer(21, "Renamed");
    LayerMask::NameLayer(21, "TwentyOne");
    const Case cases[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}, {"Twenty", 20},
                          {"TwentyOne", 21}, {"Renamed", -1}, {"NoSuchLayer", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::GetMask({"Twenty", "TwentyOne", "NoSuchLayer"}), (1 << 20) | (1 << 21));
    EXPECT_EQ(LayerMask::LayerToName(20), "Twenty");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    for (int layer : {-1, 0, 5, 32}) EXPECT_THROW(LayerMask::NameLayer(layer, "X"), ArgumentOutOfRangeException) << layer;
    LayerMask bridges = 1024;
    for (int layer = -1; layer < 33; ++layer) EXPECT_EQ(bridges.Contains(layer), layer == 10) << layer;
    EXPECT_TRUE(LayerMask(-1).Contains(31));
}

// A false result still writes enter: -3 when the plane lies behind, 0 when the ray is parallel or
// starts on it. Distances are lengths along the normalised direction, so (0, 1, 1) needs 2 *
// sqrt(2) to climb 2 in z.
TEST(PlaneTest, RaycastEnterDistance) {
    Plane ground(math::Forward, Vector3(0, 0, 2));  // the plane z = 2
    struct Case {
        Vector3 origin, direction;
        bool hits;
        float enter;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 2.0f},
        {{1, 1, 0}, {0, 1, 1}, true, 2.0f * std::sqrt(2.0f)},
        {{0, 0, 5}, {0, 0, 1}, false, -3.0f},  // plane behind
        {{0, 0, 0}, {1, 0, 0}, false, 0.0f},   // parallel
        {{0, 0, 2}, {0, 0, 1}, false, 0.0f},   // starts on it
    };
    for (const Case& c : cases) {
        float enter = 99;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    EXPECT_NEAR(ground.GetDistanceToPoint({0, 0, 5}), 3.0f, 1e-5f);
    EXPECT_TRUE(VecNear(ground.ClosestPointOnPlane({1, 2, 7}), {1, 2, 2}));
}

}  // namespace
}  // namespace engine::testing_physics
