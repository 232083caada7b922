#include "engine/physics/CollisionScene.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine {
namespace {

// The constructor takes w first, so this is no rotation.
const glm::quat kIdentity{1, 0, 0, 0};

// Builds the entry that goes with a shape. The order number decides how results are sorted, so
// tests that check sorting give each shape its own. Without a body the shape counts as static.
CollisionScene::Entry Layer(int layer, bool trigger = false, std::uint64_t order = 0,
                            std::int64_t body = CollisionScene::kNoBody) {
    CollisionScene::Entry e;
    e.layer = layer;
    e.trigger = trigger;
    e.order = order;
    e.body = body;
    return e;
}

// Three slabs along +Z below a point, as the ground casts see them: a trigger nearest, then
// a bridge deck (layer 10), then the floor (layer 9).
class LayeredSlabs : public ::testing::Test {
protected:
    void SetUp() override {
        // The last vector holds half sizes: this slab spans z = 0.4 to 0.6, the deck 0.9 to 1.1
        // and the floor 1.5 to 2.5.
        trigger = scene.Add(Shape::Box({0, 0, 0.5f}, kIdentity, {2, 2, 0.1f}), Layer(11, true, 1));
        deck = scene.Add(Shape::Box({0, 0, 1.0f}, kIdentity, {2, 2, 0.1f}), Layer(10, false, 2));
        floor = scene.Add(Shape::Box({0, 0, 2.0f}, kIdentity, {5, 5, 0.5f}), Layer(9, false, 3));
    }
    CollisionScene scene;
    CollisionScene::Handle trigger, deck, floor;
    // From z = -1.25 the near faces lie at 0.4 + 1.25 = 1.65, 0.9 + 1.25 = 2.15 and 1.5 + 1.25 =
    // 2.75, the distances expected below.
    const Ray down{{0, 0, -1.25f}, {0, 0, 1}};
};

TEST_F(LayeredSlabs, MaskSelectsLayers) {
    struct Case {
        std::uint32_t mask;
        bool hitTriggers;
        CollisionScene::Handle expected;  // -1: no hit
        float distance;
    };
    const Case cases[] = {
        {1u << 10, true, deck, 2.15f},        // 1024 hits the Bridges layer only
        {1u << 9, true, floor, 2.75f},
        {(1u << 9) | (1u << 10), true, deck, 2.15f},
        {~0u, true, trigger, 1.65f},
        {~0u, false, deck, 2.15f},            // triggers ignored when asked
        {1u << 11, false, -1, 0},
        {1u << 7, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.hitTriggers);
        CollisionScene::RayHit hit;
        bool got = scene.Raycast(down, 5.0f, c.mask, c.hitTriggers, hit);
        // Stops the test on a mismatch, so the hit is read only when there is one.
        ASSERT_EQ(got, c.expected >= 0);
        if (!got) continue;
        EXPECT_EQ(hit.handle, c.expected);
        EXPECT_NEAR(hit.hit.distance, c.distance, 1e-4f);
        // The normal faces back along the ray.
        EXPECT_TRUE(VecNear(hit.hit.normal, {0, 0, -1}));
    }
}

TEST_F(LayeredSlabs, MaxDistanceStopsShort) {
    CollisionScene::RayHit hit;
    EXPECT_FALSE(scene.Raycast(down, 2.7f, 1u << 9, true, hit));
    // The limit is inclusive: the floor is exactly 2.75 away and still counts.
    EXPECT_TRUE(scene.Raycast(down, 2.75f, 1u << 9, true, hit));
}

TEST_F(LayeredSlabs, RaycastAllIsNearestFirstAndFiltered) {
    std::vector<CollisionScene::RayHit> hits;
    scene.RaycastAll(down, 10.0f, ~0u, true, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].handle, trigger);
    EXPECT_EQ(hits[1].handle, deck);
    EXPECT_EQ(hits[2].handle, floor);
    hits.clear();
    scene.RaycastAll(down, 10.0f, ~0u, false, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].handle, deck);
}

TEST_F(LayeredSlabs, RayFromInsideSeesOnlyWhatLiesAhead) {
    // From inside the deck: the deck is not reported, the floor behind it is.
    CollisionScene::RayHit hit;
    ASSERT_TRUE(scene.Raycast(Ray({0, 0, 1.0f}, {0, 0, 1}), 5.0f, ~0u, false, hit));
    EXPECT_EQ(hit.handle, floor);
}

TEST_F(LayeredSlabs, OverlapFiltersAndKeepsCreationOrder) {
    std::vector<CollisionScene::Handle> out;
    // This box spans z = 0 to 2 and reaches all three slabs, so only the trigger flag changes the
    // result.
    scene.Overlap(Shape::Box({0, 0, 1}, kIdentity, {1, 1, 1}), ~0u, true, out);
    EXPECT_EQ(out, (std::vector<CollisionScene::Handle>{trigger, deck, floor}));
    out.clear();
    scene.Overlap(Shape::Box({0, 0, 1}, kIdentity, {1, 1, 1}), ~0u, false, out);
    EXPECT_EQ(out, (std::vector<CollisionScene::Handle>{deck, floor}));
    out.clear();
    // Now the box spans z = 0.8 to 1.2, which meets the deck alone.
    scene.Overlap(Shape::Box({0, 0, 1}, kIdentity, {1, 1, 0.2f}), 1u << 10, true, out);
    EXPECT_EQ(out, (std::vector<CollisionScene::Handle>{deck}));
}

TEST(CollisionScenePairs, NeedABodyAndDifferentBodies) {
    CollisionScene scene;
    auto box = [](float x) { return Shape::Box({x, 0, 0}, kIdentity, {1, 1, 1}); };
    // Half sizes of 1 put staticA at -1 to 1, staticB at -0.5 to 1.5, body1a at 0 to 2, body1b at
    // 0.2 to 2.2 and body2 at 1.6 to 3.6. Each static box therefore meets both colliders of body
    // 7, and body2 starts beyond both static ones.
    auto staticA = scene.Add(box(0), Layer(0, false, 1));
    auto staticB = scene.Add(box(0.5f), Layer(0, false, 2));          // static/static: no pair
    auto body1a = scene.Add(box(1.0f), Layer(0, false, 3, 7));
    auto body1b = scene.Add(box(1.2f), Layer(0, false, 4, 7));        // same body as body1a
    auto body2 = scene.Add(box(2.6f), Layer(0, true, 5, 9));          // touches body1a/b only
    std::vector<CollisionScene::Pair> pairs;
    scene.FindPairs(pairs);
    std::set<std::pair<int, int>> got;
    for (const auto& p : pairs) got.insert({p.a, p.b});
    std::set<std::pair<int, int>> expected = {{staticA, body1a}, {staticB, body1a}, {staticA, body1b},
                                              {staticB, body1b}, {body1a, body2},   {body1b, body2}};
    EXPECT_EQ(got, expected);
    // The set above hides repeats, so the length of the raw list is compared too.
    EXPECT_EQ(pairs.size(), expected.size());  // no pair twice
    // Sorted by the creation order of (a, b).
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
        return std::make_pair(scene.entry(x.a).order, scene.entry(x.b).order) <
               std::make_pair(scene.entry(y.a).order, scene.entry(y.b).order);
    }));
}

TEST(CollisionScenePairs, BodiesAreTheirWholeInstanceIdsSoIdsThatShareLow32BitsStillPair) {
    CollisionScene scene;
    auto box = [](float x) { return Shape::Box({x, 0, 0}, kIdentity, {1, 1, 1}); };
    const std::int64_t id = 7, farId = 7 + (std::int64_t{1} << 32);
    auto a = scene.Add(box(0), Layer(0, false, 1, id));
    auto b = scene.Add(box(0.5f), Layer(0, false, 2, farId));
    std::vector<CollisionScene::Pair> pairs;
    scene.FindPairs(pairs);
    ASSERT_EQ(pairs.size(), 1u) << "two bodies, not one";
    EXPECT_EQ(std::make_pair(pairs[0].a, pairs[0].b), std::make_pair(a, b));
}

// The tree must give exactly the brute-force answers while shapes move, come and go: many
// moves a round (whole-tree refits), a few (only their leaves refit, most pairs kept from
// the last search), and a few with so many bodies that moved statics search the tree.
struct TreeCase {
    int movesPerRound;
    int bodyOneIn;  // one entry in this many has a body
};
class CollisionSceneTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(CollisionSceneTree, MatchesBruteForceThroughMovesAndRemovals) {
    const TreeCase param = GetParam();
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.1f, 2.0f), unit(-1.0f, 1.0f);
    auto randomShape = [&] {
        glm::vec3 c(pos(rng), pos(rng), pos(rng) * 0.2f);
        switch (rng() % 3) {
            case 0: {
                glm::quat q = glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng) + 1.5f));
                return Shape::Box(c, q, {size(rng), size(rng), size(rng)});
            }
            case 1: return Shape::Sphere(c, size(rng));
            default: return Shape::Capsule(c, c + glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.0f, size(rng) * 0.5f);
        }
    };
    CollisionScene scene;
    std::vector<CollisionScene::Handle> live;
    std::uint64_t order = 0;
    auto add = [&] {
        int body = static_cast<int>(rng() % static_cast<unsigned>(param.bodyOneIn)) == 0
                       ? static_cast<int>(rng() % 150)
                       : static_cast<int>(CollisionScene::kNoBody);
        live.push_back(scene.Add(randomShape(), Layer(static_cast<int>(rng() % 12), rng() % 4 == 0, ++order, body)));
    };
    for (int i = 0; i < 300; ++i) add();

    auto check = [&] {
        for (int r = 0; r < 300; ++r) {
            Ray ray({pos(rng), pos(rng), -8.0f}, {unit(rng) * 0.3f, unit(rng) * 0.3f, 1.0f});
            std::uint32_t mask = rng() % 2 ? ~0u : static_cast<std::uint32_t>(rng());
            bool triggers = rng() % 2;
            float best = 1e30f;
            for (auto h : live) {
                const auto& e = scene.entry(h);
                ShapeRayHit sh;
                if ((mask >> e.layer & 1u) && (triggers || !e.trigger) && RaycastShape(scene.shape(h), ray, 30.0f, sh))
                    best = std::min(best, sh.distance);
            }
            CollisionScene::RayHit hit;
            bool got = scene.Raycast(ray, 30.0f, mask, triggers, hit);
            ASSERT_EQ(got, best < 1e30f);
            if (got) {
                EXPECT_FLOAT_EQ(hit.hit.distance, best);
            }
        }
        for (int q = 0; q < 50; ++q) {
            Shape query = Shape::Box({pos(rng), pos(rng), 0}, kIdentity, {size(rng) * 2, size(rng) * 2, 3});
            std::vector<CollisionScene::Handle> expected, got;
            ShapeContact c;
            for (auto h : live)
                if (ContactShapes(query, scene.shape(h), c)) expected.push_back(h);
            scene.Overlap(query, ~0u, true, got);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, expected);
        }
        std::set<std::pair<int, int>> expected, got;
        ShapeContact c;
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const auto &ea = scene.entry(live[i]), &eb = scene.entry(live[j]);
                if (ea.body == CollisionScene::kNoBody && eb.body == CollisionScene::kNoBody) continue;
                if (ea.body == eb.body) continue;
                if (!ContactShapes(scene.shape(live[i]), scene.shape(live[j]), c)) continue;
                auto a = live[i], b = live[j];
                if (ea.order > eb.order) std::swap(a, b);
                expected.insert({a, b});
            }
        }
        std::vector<CollisionScene::Pair> pairs;
        scene.FindPairs(pairs);
        for (const auto& p : pairs) got.insert({p.a, p.b});
        ASSERT_EQ(got, expected);
        ASSERT_EQ(pairs.size(), expected.size());  // no pair twice
        ASSERT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
            return std::make_pair(scene.entry(x.a).order, scene.entry(x.b).order) <
                   std::make_pair(scene.entry(y.a).order, scene.entry(y.b).order);
        }));
    };

    check();
    for (int round = 0; round < 20; ++round) {  // enough rounds to pass through refits and rebuilds
        for (int k = 0; k < param.movesPerRound; ++k) {
            auto h = live[rng() % live.size()];
            Shape s = scene.shape(h);
            glm::vec3 d(unit(rng), unit(rng), unit(rng) * 0.2f);
            s.center += d;
            s.p0 += d;
            s.p1 += d;
            scene.SetShape(h, s);
        }
        if (round % 5 == 4) {
            for (int k = 0; k < 10; ++k) {
                std::size_t idx = rng() % live.size();
                scene.Remove(live[idx]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(idx));
            }
            for (int k = 0; k < 8; ++k) add();
        }
        check();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(scene.count(), live.size());
}

INSTANTIATE_TEST_SUITE_P(Moves, CollisionSceneTree,
                         ::testing::Values(TreeCase{40, 5}, TreeCase{3, 5}, TreeCase{3, 2}));

}  // namespace
}  // namespace engine
