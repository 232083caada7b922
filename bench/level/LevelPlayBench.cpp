// One program, one run: the busiest catalogue level (four tubes) played from its first frame
// to its completion by level-check's driver, steering through the joystick path at 60 frames
// a second. Every frame it times the simulation (the controller's drive and the engine's
// frame) and the render preparation of the frame as the GL renderer asks for it (bone
// palettes, no CPU skinning), and counts the draw calls that frame would take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "apps/harness/LevelHarness.h"
#include "apps/tools/PlayField.h"
#include "apps/tools/TubeDriver.h"
#include "engine/render/RenderWorld.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/tube/Tube.h"

namespace {

using Clock = std::chrono::steady_clock;

double Mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

void BM_PlayBusiestLevelToTheEnd(benchmark::State& state) {
    for (auto _ : state) {
        harness::LevelHarness run(std::string(TUBULA_SOURCE_DIR) + "/content");
        const int index = harness::LevelHarness::CatalogueIndexOf("levels/Level8.json");
        auto catalogue = run.Catalogue();
        if (!catalogue || index < 0) {
            state.SkipWithError("no Level8 in the catalogue");
            return;
        }
        Level* level = run.InstantiateLevel(catalogue->Levels()[static_cast<std::size_t>(index)]);
        if (!level) {
            state.SkipWithError("Level8 does not build");
            return;
        }
        bool completed = false;
        auto sub = level->OnLevelCompleted.Add([&] { completed = true; });
        run.Step(2);
        engine::Vector2 min, max;
        PlayField::LevelBounds(*level, 2.0f, min, max);
        const engine::Vector2 centre = (min + max) * 0.5f;
        const engine::CameraView camera = engine::CameraView::Perspective(
            engine::Vector3(centre.x, centre.y - 4.6f, -22.8f), engine::math::Euler(-12, 0, 0), 40, 9.0f / 16.0f);
        auto& world = run.engine.GetSystem<engine::RenderWorld>();
        world.SetSkinningOnGpu(true);
        engine::RenderFrame frame;

        std::vector<double> simulation, preparation, drawCalls;
        Clock::time_point frameStart;
        TubeDriver::BeforeFrame = [&] { frameStart = Clock::now(); };
        TubeDriver::AfterFrame = [&] {
            const auto simulated = Clock::now();
            world.Prepare(camera, frame);
            const auto prepared = Clock::now();
            simulation.push_back(std::chrono::duration<double, std::milli>(simulated - frameStart).count());
            preparation.push_back(std::chrono::duration<double, std::milli>(prepared - simulated).count());
            const engine::FrameStats& s = frame.stats;
            // Shadows are one draw and their composite another, whatever their number.
            drawCalls.push_back(s.opaqueBatches + s.gpuSkinnedBatches + s.skinnedBatches + s.transparentBatches +
                                (s.shadows > 0 ? 2 : 0));
        };
        TubeDriver driver(run.engine, *level, min, max);
        const std::vector<Tube*> tubes = level->Tubes();
        // The order level-check finds for this level (orange before red, green before blue).
        for (int t : {2, 0, 3, 1})
            if (t < static_cast<int>(tubes.size())) driver.Drive(*tubes[static_cast<std::size_t>(t)]);
        run.Step(2);
        TubeDriver::BeforeFrame = nullptr;
        TubeDriver::AfterFrame = nullptr;
        if (!completed) {
            state.SkipWithError("the driver did not complete the level");
            return;
        }
        state.counters["frames"] = double(simulation.size());
        state.counters["sim_mean_ms"] = Mean(simulation);
        state.counters["sim_p99_ms"] = Percentile(simulation, 0.99);
        state.counters["prep_mean_ms"] = Mean(preparation);
        state.counters["prep_p99_ms"] = Percentile(preparation, 0.99);
        state.counters["sim_max_ms"] = *std::max_element(simulation.begin(), simulation.end());
        state.counters["prep_max_ms"] = *std::max_element(preparation.begin(), preparation.end());
        state.counters["draws_mean"] = Mean(drawCalls);
        state.counters["draws_max"] = *std::max_element(drawCalls.begin(), drawCalls.end());
    }
}
BENCHMARK(BM_PlayBusiestLevelToTheEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
