// Our collision queries side by side with Bullet's on the same synthetic levels of 50, 300
// and 2,000 colliders: ground rays along +Z, box overlaps, one physics step with a moving
// body, and a frame's mix of them. "Ours" goes through the engine API the game uses
// (PhysicsWorld with components, syncing from transforms before every query); "OursStepSync"
// the same with autoSyncTransforms off; "Core" is the geometry alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/physics/BulletLevel.h"
#include "bench/physics/LevelLayout.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace bench {
namespace {

using engine::Vector3;

// Layers 9 and 10 are what MakeLevel gives the floor and the bridge decks, so ground rays pass
// through tubes (6), walls and pillars (7), coins (8) and zones (11).
constexpr int kGroundMask = (1 << 9) | (1 << 10);
// Ray origins lie at z = -1.25 and the floor's near face at z = 1, so 2.25 units already reach the
// ground.
constexpr float kGroundReach = 5.0f;
constexpr int kRaysPerFrame = 64;
constexpr int kOverlapsPerFrame = 4;

// The level as GameObjects with colliders, in an engine of its own.
struct OursLevel {
    // Being a member, it is constructed before the constructor body runs, so it exists when
    // GameObject::Create, which is handed no engine, is called.
    engine::Engine engine;
    // Filled in piece order, so heads[0] is the same piece as level.heads[0] and both engines move
    // the same head.
    std::vector<engine::Transform*> heads;
    explicit OursLevel(const LevelLayout& level) {
        for (const Piece& p : level.pieces) {
            auto* go = engine::GameObject::Create("piece");
            go->SetLayer(p.layer);
            go->transform()->SetPositionAndRotation(p.position, p.rotation);
            engine::Collider* c = nullptr;
            switch (p.kind) {
                case Kind::Box: {
                    auto* b = go->AddComponent<engine::BoxCollider>();
                    b->SetSize(p.size);
                    c = b;
                    break;
                }
                case Kind::Sphere: {
                    auto* s = go->AddComponent<engine::SphereCollider>();
                    s->SetRadius(p.size.x);
                    c = s;
                    break;
                }
                case Kind::Capsule: {
                    auto* k = go->AddComponent<engine::CapsuleCollider>();
                    k->SetRadius(p.size.x);
                    k->SetHeight(p.size.y);
                    // Axis 2 is Z here: Piece defines a capsule's height along Z, and CoreLevel
                    // lays its segment the same way.
                    k->SetDirection(2);
                    c = k;
                    break;
                }
            }
            // Each Kind has a case that sets c; a new Kind without one would reach this line with
            // a null pointer.
            c->SetIsTrigger(p.trigger);
            if (p.body) {
                // Kinematic, as the step benchmarks place the head themselves through its
                // transform.
                go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
                heads.push_back(go->transform());
            }
        }
        // Steps once before any timing, so what the first step does for a freshly filled world
        // stays out of the measured loop. RayOurs never steps again, so with autoSyncTransforms
        // off this is the only step before its rays.
        world().FixedStep();
    }
    engine::PhysicsWorld& world() { return engine.GetSystem<engine::PhysicsWorld>(); }
};

// The same level straight in the geometry layer.
struct CoreLevel {
    engine::CollisionScene scene;
    explicit CoreLevel(const LevelLayout& level) {
        std::uint64_t order = 0;
        for (const Piece& p : level.pieces) {
            engine::Shape s;
            switch (p.kind) {
                // Shape::Box is given half extents while Piece holds full sizes, so the floor's
                // thickness of 1 becomes 0.5.
                case Kind::Box: s = engine::Shape::Box(p.position, p.rotation, p.size * 0.5f); break;
                case Kind::Sphere: s = engine::Shape::Sphere(p.position, p.size.x); break;
                case Kind::Capsule: {
                    // Half the length of the capsule's inner segment: half the height less the cap
                    // radius. A pillar of height 1.5 and radius 0.4 gives 0.35, so the segment
                    // ends at z +/-0.35 and the caps at +/-0.75. The clamp turns a capsule shorter
                    // than its diameter into a sphere. The rotation is not applied, which matches
                    // MakeLevel's unrotated pillars.
                    Vector3 half(0, 0, std::max(p.size.y * 0.5f - p.size.x, 0.0f));
                    s = engine::Shape::Capsule(p.position - half, p.position + half, p.size.x);
                    break;
                }
            }
            engine::CollisionScene::Entry e;
            e.layer = p.layer;
            e.trigger = p.trigger;
            // The body id is the piece's index, read before order goes up, so it is unique to each
            // piece with a body. In the level of 50 the head is piece 41 and gets body 41 and
            // order 42.
            e.body = p.body ? static_cast<std::int64_t>(order) : engine::CollisionScene::kNoBody;
            e.order = ++order;
            scene.Add(s, e);
        }
    }
};

// Ray origins above the field where the tubes float, and overlap centres on it.
std::vector<Vector3> Points(const LevelLayout& level, float z, int count, unsigned seed) {
    // The same seed gives the same points in each benchmark, so the engines are asked about the
    // same places and their counters can be compared.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> c(-level.halfWidth, level.halfWidth);
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) out.emplace_back(c(rng), c(rng), z);
    return out;
}

const Vector3 kForward(0, 0, 1);
// Half extents, so each overlap box is 2 units on a side.
const Vector3 kOverlapHalf(1, 1, 1);

// ---- ground rays ---------------------------------------------------------------------------

void RayOurs(benchmark::State& state, bool autoSync) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    OursLevel ours(level);
    // Set after the level is built, so both variants start from a world that has been through the
    // constructor's step.
    ours.world().autoSyncTransforms = autoSync;
    // This height is clear of every piece: walls and pillars reach highest, to z = -0.75. No ray
    // starts inside a collider.
    auto origins = Points(level, -1.25f, 1024, 1);
    std::size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the counter over the 1024 origins without a division. It works only while
        // the count given to Points is a power of two and the mask is one less, so change them
        // together. The ground layers hold no triggers, so ignoring triggers does not alter the
        // hits.
        hits += engine::Physics::Raycast(origins[i++ & 1023], kForward, hit, kGroundReach, kGroundMask,
                                         engine::QueryTriggerInteraction::Ignore);
        // Makes the result count as used, so the compiler cannot drop the work that fills it.
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // A check on the setup more than a measure: the floor reaches 2 units past the field on every
    // side, so by the layout every ray should hit. A value below 100, or one that differs between
    // engines, means they are not answering the same question.
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Ray_Ours(benchmark::State& state) { RayOurs(state, true); }
// Differs from BM_Ray_Ours only in autoSyncTransforms, so the gap between the two is the price of
// syncing before each query.
void BM_Ray_OursStepSync(benchmark::State& state) { RayOurs(state, false); }

void BM_Ray_Core(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    // No GameObjects or components here, so the gap to BM_Ray_Ours is what the engine API adds to
    // the geometry.
    CoreLevel core(level);
    auto origins = Points(level, -1.25f, 1024, 1);
    std::size_t i = 0, hits = 0;
    engine::CollisionScene::RayHit hit;
    for (auto _ : state) {
        hits += core.scene.Raycast(engine::Ray(origins[i++ & 1023], kForward), kGroundReach, kGroundMask, false, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Ray_Bullet(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    BulletLevel bullet(level);
    // Height, count and seed must match RayOurs and BM_Ray_Core, or the timings would come from
    // different rays.
    auto origins = Points(level, -1.25f, 1024, 1);
    std::size_t i = 0, hits = 0;
    float d = 0;
    for (auto _ : state) {
        hits += bullet.Raycast(origins[i++ & 1023], kForward, kGroundReach, kGroundMask, false, d);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// ---- box overlaps --------------------------------------------------------------------------

void BM_Overlap_Ours(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    OursLevel ours(level);
    // Centred at z = 0, the boxes span z -1 to 1 and just touch the floor's face at z = 1. How an
    // engine treats that bare contact can shift its found counter.
    auto centres = Points(level, 0.0f, 1024, 2);
    // Kept outside the loop so its storage can be reused between queries.
    std::vector<engine::Collider*> out;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        ours.world().OverlapBox(centres[i++ & 1023], kOverlapHalf, engine::math::Identity, out);
        // Adding the whole size each time relies on OverlapBox replacing what is in out instead of
        // appending to it.
        found += out.size();
    }
    state.SetItemsProcessed(state.iterations());
    // Mean number of colliders per query, to compare with the Bullet run.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_Overlap_Bullet(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    BulletLevel bullet(level);
    auto centres = Points(level, 0.0f, 1024, 2);
    std::size_t i = 0, found = 0;
    // A mask of -1 has every bit set, so no layer is filtered out. Adding the result to found also
    // keeps the call from being optimised away.
    for (auto _ : state) found += static_cast<std::size_t>(bullet.OverlapBox(centres[i++ & 1023], kOverlapHalf, -1));
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// ---- a physics step with one moving head -----------------------------------------------------

Vector3 HeadPath(const Vector3& start, std::size_t step) {
    // t climbs from 0 to 9.95 in steps of 0.05 and then jumps back to 0, so the head stays near
    // its start however many iterations run. Step 100 gives t = 5, an offset of 5 in X and about
    // -0.29 in Y.
    float t = static_cast<float>(step % 200) * 0.05f;
    return start + Vector3(t, 0.3f * std::sin(t), 0);
}

void BM_Step_Ours(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    OursLevel ours(level);
    Vector3 start = ours.heads[0]->position();
    std::size_t n = 0;
    // Looked up once, as the Bullet side holds its world.
    engine::PhysicsWorld& world = ours.world();
    for (auto _ : state) {
        ours.heads[0]->SetPosition(HeadPath(start, n++));
        world.FixedStep();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pairs"] = static_cast<double>(world.touchingPairCount());
}

void BM_Step_Bullet(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    BulletLevel bullet(level);
    // heads holds indices into pieces, so this is the same starting point BM_Step_Ours reads from
    // its transform.
    Vector3 start = level.pieces[static_cast<std::size_t>(level.heads[0])].position;
    std::size_t n = 0;
    for (auto _ : state) {
        bullet.MoveHead(0, HeadPath(start, n++));
        benchmark::DoNotOptimize(bullet.Step());
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- a frame's query mix: 64 ground rays, 4 box overlaps, one step ----------------------------

void FrameMixOurs(benchmark::State& state, bool autoSync) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    OursLevel ours(level);
    ours.world().autoSyncTransforms = autoSync;
    auto origins = Points(level, -1.25f, 1024, 1);
    auto centres = Points(level, 0.0f, 1024, 2);
    Vector3 start = ours.heads[0]->position();
    std::vector<engine::Collider*> out;
    engine::RaycastHit hit;
    // Separate counters let each list wrap on its own: the rays repeat after 16 frames (1024 / 64)
    // and the overlaps after 256 (1024 / 4).
    std::size_t n = 0, r = 0, o = 0;
    for (auto _ : state) {
        // Moving the head before the queries gives them a changed transform to deal with. With
        // autoSyncTransforms on they have to pick it up; with it off the move is left to the step
        // at the end of the frame.
        ours.heads[0]->SetPosition(HeadPath(start, n++));
        for (int k = 0; k < kRaysPerFrame; ++k)
            benchmark::DoNotOptimize(engine::Physics::Raycast(origins[r++ & 1023], kForward, hit, kGroundReach,
                                                              kGroundMask, engine::QueryTriggerInteraction::Ignore));
        for (int k = 0; k < kOverlapsPerFrame; ++k)
            ours.world().OverlapBox(centres[o++ & 1023], kOverlapHalf, engine::math::Identity, out);
        ours.world().FixedStep();
    }
    // One item is a whole frame here, not one query, so the rate cannot be set beside those of the
    // ray and overlap benchmarks.
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameMix_Ours(benchmark::State& state) { FrameMixOurs(state, true); }
void BM_FrameMix_OursStepSync(benchmark::State& state) { FrameMixOurs(state, false); }

void BM_FrameMix_Bullet(benchmark::State& state) {
    LevelLayout level = MakeLevel(static_cast<int>(state.range(0)));
    BulletLevel bullet(level);
    auto origins = Points(level, -1.25f, 1024, 1);
    auto centres = Points(level, 0.0f, 1024, 2);
    Vector3 start = level.pieces[static_cast<std::size_t>(level.heads[0])].position;
    std::size_t n = 0, r = 0, o = 0;
    float d = 0;
    for (auto _ : state) {
        // Keeps the order of FrameMixOurs: move, rays, overlaps, step. Changing it in one place
        // only would make the two mixes different work.
        bullet.MoveHead(0, HeadPath(start, n++));
        for (int k = 0; k < kRaysPerFrame; ++k)
            benchmark::DoNotOptimize(bullet.Raycast(origins[r++ & 1023], kForward, kGroundReach, kGroundMask, false, d));
        for (int k = 0; k < kOverlapsPerFrame; ++k) benchmark::DoNotOptimize(bullet.OverlapBox(centres[o++ & 1023], kOverlapHalf, -1));
        benchmark::DoNotOptimize(bullet.Step());
    }
    state.SetItemsProcessed(state.iterations());
}

// Pasted after BENCHMARK(...), it chains calls on the registered benchmark. Each Arg becomes a run
// of its own and reaches the function as state.range(0), the collider count.
#define TUBULA_SIZES ->Arg(50)->Arg(300)->Arg(2000)
BENCHMARK(BM_Ray_Ours) TUBULA_SIZES;
BENCHMARK(BM_Ray_OursStepSync) TUBULA_SIZES;
BENCHMARK(BM_Ray_Core) TUBULA_SIZES;
BENCHMARK(BM_Ray_Bullet) TUBULA_SIZES;
BENCHMARK(BM_Overlap_Ours) TUBULA_SIZES;
BENCHMARK(BM_Overlap_Bullet) TUBULA_SIZES;
BENCHMARK(BM_Step_Ours) TUBULA_SIZES;
BENCHMARK(BM_Step_Bullet) TUBULA_SIZES;
BENCHMARK(BM_FrameMix_Ours) TUBULA_SIZES;
BENCHMARK(BM_FrameMix_OursStepSync) TUBULA_SIZES;
BENCHMARK(BM_FrameMix_Bullet) TUBULA_SIZES;

}  // namespace
}  // namespace bench
