// Several long tubes of which only one moves, as in play (only the selected tube steers):
// what the still ones cost per frame in render preparation and in the engine's frame (the
// physics steps with their collision pairs). `tubes` 1 is the moving tube alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/render/RenderWorld.h"
#include "game/tube/TubeCreator.h"
#include "tests/game/tube/TubeTestScene.h"

namespace {

constexpr int Segments = 200;

// `count` tubes side by side, each laid out straight until `Segments` segments follow its
// path; the first one then moves a frame's step forward and back, over and over.
struct Tubes {
    explicit Tubes(int count) {
        for (int i = 0; i < count; ++i) {
            Tube* tube = scene.AddTube(std::min(Segments + 2, TubeCreator::MaxTubeLength), engine::Vector3(3.0f * float(i) - 10.5f, -80, -TubeMovement::Height));
            TubeMovement& movement = *tube->Movement();
            while (static_cast<int>(movement.Waypoints().size()) < Segments) movement.Move(engine::Vector3(0, 0.2f, 0));
            tubes.push_back(tube);
        }
        scene.Frames(2);
        front = tubes[0]->Movement()->HeadDirection();
    }
    // One frame's step of the moving tube, alternately forward and back.
    void MoveOne() {
        TubeMovement& movement = *tubes[0]->Movement();
        movement.Move((forward ? front : -movement.HeadDirection()) * (3.0f / 60.0f));
        forward = !forward;
    }

    tubetest::TubeTestScene scene;
    std::vector<Tube*> tubes;
    engine::Vector3 front;
    bool forward = true;
};

// RenderWorld::Prepare for a camera that sees every tube, after the moving tube's step.
void BM_TubesRenderPreparation(benchmark::State& state) {
    Tubes tubes(static_cast<int>(state.range(0)));
    auto& world = tubes.scene.engine.GetSystem<engine::RenderWorld>();
    world.SetSkinningOnGpu(true);  // as the GL renderer asks
    const engine::CameraView view = engine::CameraView::Perspective(
        engine::Vector3(0, -42, -90), engine::Quaternion(1, 0, 0, 0), 60.0f, 9.0f / 16.0f, 0.3f, 300.0f);
    engine::RenderFrame frame;
    for (auto _ : state) {
        state.PauseTiming();
        tubes.MoveOne();
        state.ResumeTiming();
        world.Prepare(view, frame);
        benchmark::DoNotOptimize(frame.gpuSkinned.data());
    }
    state.counters["tubes"] = static_cast<double>(tubes.tubes.size());
    state.counters["visible"] = static_cast<double>(frame.stats.visible);
}

// The moving tube's step and one engine frame of 1/60 s (its physics steps, contacts and
// every component's hooks), as a frame in play runs them.
void BM_TubesEngineFrame(benchmark::State& state) {
    Tubes tubes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tubes.MoveOne();
        tubes.scene.Frames(1);
    }
    state.counters["tubes"] = static_cast<double>(tubes.tubes.size());
}

BENCHMARK(BM_TubesRenderPreparation)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TubesEngineFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
