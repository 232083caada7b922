// CPU side of a frame (culling, instance batching, CPU skinning or bone palettes, blob shadows, transparent
// sorting) for a showcase-like level scaled to N objects. No GPU involved.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// The engine is declared first, so it is built before and destroyed after the frame. The frame is
// reused from one iteration to the next, so buffers it keeps need not grow again.
struct Level {
    Engine engine;
    CameraView camera;
    RenderFrame frame;
};

// Per 20 objects, as a level is made: 8 tube segments (skinned), 6 walls and blocks,
// 3 coins, 2 heads, 1 sprite. offscreen moves half the objects out of view.
void Build(Level& level, int objects, bool halfOffscreen) {
    // Each mesh is made once and shared by all objects of its kind, which gives the batching
    // something to group.
    const MeshPtr box = MeshFactory::RoundedBox({1, 1, 1}, 0.25f);
    const MeshPtr coin = MeshFactory::Coin(0.45f, 0.14f);
    const MeshPtr head = MeshFactory::Sphere(0.5f);
    const MeshPtr segment = MeshFactory::TubeSegment(0.36f, 0.42f);
    std::vector<MaterialPtr> colours;
    // Five separate materials, running from blue to red, so segments and heads do not all share
    // one.
    for (int i = 0; i < 5; ++i) colours.push_back(std::make_shared<Material>("Lit", Color(0.2f * i, 0.5f, 1 - 0.2f * i, 1)));
    auto wall = std::make_shared<Material>("Lit", Color(0.45f, 0.64f, 0.6f, 1));
    auto gold = std::make_shared<Material>("Lit", Color(1, 0.76f, 0.15f, 1));
    auto addMesh = [](const MeshPtr& mesh, const MaterialPtr& m, const Vector3& at) {
        GameObject* go = GameObject::Create("Mesh");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    // The smallest square grid that holds all objects: 300 gives 18 columns, room for 324.
    int side = int(std::ceil(std::sqrt(float(objects))));
    for (int i = 0; i < objects; ++i) {
        // Spaces the grid 0.6 apart and roughly centres it on the origin: with 18 columns x runs
        // from -5.4 to 4.8.
        float x = float(i % side) * 0.6f - float(side) * 0.3f;
        float y = float(i / side) * 0.6f - float(side) * 0.3f;
        // Odd objects go far to the side, beyond the camera's view. Half of the segments go this
        // way, but all of the sprites, since their kind is 19.
        if (halfOffscreen && i % 2) x += 500;
        Vector3 at(x, y, -0.75f);
        int kind = i % 20;
        if (kind < 8) {
            GameObject* seg = GameObject::Create("Segment");
            Transform* bones[3];
            for (int k = 0; k < 3; ++k) {
                bones[k] = GameObject::Create("Bone", seg->transform())->transform();
                // Bends the segment: the bones sit 0.21 apart in Y, drift by 0, 0.05 and 0.2 in X,
                // and turn by 0, 8 and 16 degrees. The parent stays where it was created, as the
                // bones are placed directly in world space.
                bones[k]->SetPositionAndRotation(at + Vector3(0.05f * k * k, 0.21f * k, 0), math::AngleAxis(8.0f * k, {0, 0, 1}));
            }
            auto* r = seg->AddComponent<SkinnedMeshRenderer>();
            r->SetSharedMesh(segment);
            r->SetBones({bones[0], bones[1], bones[2]});
            // The colour changes once per group of 20, so the eight segments of a group share a
            // material: object 45 is in group 2 and takes colour 2.
            r->SetSharedMaterial(colours[(i / 20) % 5]);
        } else if (kind < 14) {
            addMesh(box, wall, at + Vector3(0, 0, 0.25f));
        } else if (kind < 17) {
            addMesh(coin, gold, at);
        } else if (kind < 19) {
            addMesh(head, colours[(i / 20) % 5], at);
        } else {
            GameObject* go = GameObject::Create("Lid");
            go->transform()->SetPosition(at + Vector3(0, 0, -0.5f));
            go->AddComponent<SpriteRenderer>()->SetSize({0.3f, 0.2f});
        }
    }
    // The camera backs off as the grid grows, so the whole grid stays in front of it. For 300
    // objects the extent is 7.3 and the eye sits about 23.4 units back.
    float extent = float(side) * 0.35f + 1;
    Vector3 eye(0, -extent * 0.3f, -extent * 3.2f);
    // The direction -eye points from the eye to the origin, the middle of the grid.
    level.camera = CameraView::Perspective(eye, math::LookRotation(-eye), 38, 9.0f / 16.0f, 0.3f, 1000);
}

void PrepareFrame(benchmark::State& state, bool halfOffscreen, bool skinOnGpu = false) {
    Level level;
    Build(level, int(state.range(0)), halfOffscreen);
    RenderWorld& world = level.engine.GetSystem<RenderWorld>();
    // Chosen before the loop, so every timed frame uses the same skinning path.
    world.SetSkinningOnGpu(skinOnGpu);
    for (auto _ : state) {
        world.Prepare(level.camera, level.frame);
        benchmark::DoNotOptimize(level.frame.stats.visible);
    }
    // The counters describe the last prepared frame; nothing moves between iterations, so it
    // stands for the others.
    const FrameStats& s = level.frame.stats;
    state.counters["visible"] = s.visible;
    // Adds both skinned kinds, so the total can be compared whichever path skinning takes.
    state.counters["batches"] = s.opaqueBatches + s.skinnedBatches + s.gpuSkinnedBatches + s.transparentBatches;
    state.counters["skinnedVerts"] = s.skinnedVertices;
}

void BM_PrepareFrame(benchmark::State& state) { PrepareFrame(state, false); }
void BM_PrepareFrameHalfCulled(benchmark::State& state) { PrepareFrame(state, true); }
// What the GL renderer asks for: bone palettes for the vertex shader instead of CPU skinning.
void BM_PrepareFrameGpuSkinning(benchmark::State& state) { PrepareFrame(state, false, true); }

// Skinning alone: one tube segment's bones to world-space vertices, per segment.
void BM_SkinSegments(benchmark::State& state) {
    Level level;
    // Turns a number of segments into a number of objects, 8 in every 20 being segments: 120 gives
    // 300.
    Build(level, int(state.range(0)) * 20 / 8, false);
    FrameBuilder builder;
    MeshPtr mesh = MeshFactory::TubeSegment(0.36f, 0.42f);
    // One matrix for each of the segment's three bones; the middle one is shifted slightly so the
    // palette is not all identity.
    std::vector<Matrix4x4> palette = {Matrix4x4(1), glm::translate(Matrix4x4(1), {0.01f, 0, 0}), Matrix4x4(1)};
    Material m;
    for (auto _ : state) {
        // Begin and End are inside the timed loop, so their cost is spread over the segments of
        // each iteration.
        builder.Begin(level.frame);
        for (int i = 0; i < state.range(0); ++i) builder.AddSkinned(*mesh, palette, &m, nullptr, Color(1));
        builder.End();
        benchmark::DoNotOptimize(level.frame.skinned.data());
    }
    // Counts segments, so the rate reads as segments per second at either size.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PrepareFrame)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareFrameHalfCulled)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareFrameGpuSkinning)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
// 120 and 800 are the numbers of segments in the levels of 300 and 2,000 objects above.
BENCHMARK(BM_SkinSegments)->Arg(120)->Arg(800)->Unit(benchmark::kMicrosecond);
