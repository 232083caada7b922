// Cost of one frame's Move for a tube whose active body has a given number of segments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "game/tube/TubeCreator.h"
#include "tests/game/tube/TubeTestScene.h"

namespace {

// Lays the tube's body out until `active` segments follow the path, straight ahead or
// winding left and right, then moves it one frame forward and one back, over and over.
void MoveBackAndForth(benchmark::State& state, bool winding) {
    const int active = static_cast<int>(state.range(0));
    tubetest::TubeTestScene scene;
    // The body grows new segments as it stretches; the start-up pile only needs to be valid.
    const int pile = std::min(active + 2, TubeCreator::MaxTubeLength);
    Tube* tube = scene.AddTube(pile, engine::Vector3(0, -80, -TubeMovement::Height));
    TubeMovement& movement = *tube->Movement();
    const engine::Vector3 ahead(0, 1, 0);
    for (int k = 0; static_cast<int>(movement.Waypoints().size()) < active; ++k) {
        // Winding: up to 30 degrees either side, a full swing every 125 moves.
        const float degrees = winding ? 30.0f * std::sin(static_cast<float>(k) * 0.05f) : 0.0f;
        movement.Move(engine::math::AngleAxis(degrees, engine::math::Forward) * ahead * 0.2f);
    }
    // A frame's displacement at the default speed (3 units/s at 60 fps); back and forth so
    // the body keeps its length.
    const float step = 3.0f / 60.0f;
    const engine::Vector3 front = movement.HeadDirection();
    bool forward = true;
    for (auto _ : state) {
        movement.Move((forward ? front : -movement.HeadDirection()) * step);
        forward = !forward;
    }
    state.counters["segments"] = static_cast<double>(movement.Segments().size());
}

void BM_TubeMoveOneFrame(benchmark::State& state) { MoveBackAndForth(state, false); }
// Every segment of a winding body turns as it slides, so none keeps its bones' poses.
void BM_TubeMoveWinding(benchmark::State& state) { MoveBackAndForth(state, true); }

BENCHMARK(BM_TubeMoveOneFrame)->Arg(10)->Arg(50)->Arg(200);
// Fixed iteration counts, for instruction counts under callgrind: the difference between
// the two runs divided by 500 is one frame's Move without the tube's set-up.
BENCHMARK(BM_TubeMoveOneFrame)->Name("BM_TubeMoveFixed100")->Arg(200)->Iterations(100);
BENCHMARK(BM_TubeMoveOneFrame)->Name("BM_TubeMoveFixed600")->Arg(200)->Iterations(600);
BENCHMARK(BM_TubeMoveWinding)->Arg(200);
BENCHMARK(BM_TubeMoveWinding)->Name("BM_TubeMoveWindingFixed100")->Arg(200)->Iterations(100);
BENCHMARK(BM_TubeMoveWinding)->Name("BM_TubeMoveWindingFixed600")->Arg(200)->Iterations(600);

}  // namespace
