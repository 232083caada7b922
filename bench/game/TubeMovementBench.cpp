// Cost of one frame's Move for a tube whose active body has a given number of segments.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/tube/TubeCreator.h"
#include "tests/game/tube/TubeTestScene.h"

namespace {

void BM_TubeMoveOneFrame(benchmark::State& state) {
    const int active = static_cast<int>(state.range(0));
    tubetest::TubeTestScene scene;
    // The body grows new segments as it stretches; the start-up pile only needs to be valid.
    const int pile = std::min(active + 2, TubeCreator::MaxTubeLength);
    Tube* tube = scene.AddTube(pile, engine::Vector3(0, -80, -TubeMovement::Height));
    TubeMovement& movement = *tube->Movement();
    const engine::Vector3 ahead(0, 1, 0);
    // Lay the body out straight until `active` segments follow the path.
    while (static_cast<int>(movement.Waypoints().size()) < active) movement.Move(ahead * 0.2f);
    // A frame's displacement at the default speed (3 units/s at 60 fps); back and forth so
    // the body keeps its length.
    const float step = 3.0f / 60.0f;
    bool forward = true;
    for (auto _ : state) {
        movement.Move((forward ? ahead : -movement.HeadDirection()) * step);
        forward = !forward;
    }
    state.counters["segments"] = static_cast<double>(movement.Segments().size());
}
BENCHMARK(BM_TubeMoveOneFrame)->Arg(10)->Arg(50)->Arg(200);
// Fixed iteration counts, for instruction counts under callgrind: the difference between
// the two runs divided by 500 is one frame's Move without the tube's set-up.
BENCHMARK(BM_TubeMoveOneFrame)->Name("BM_TubeMoveFixed100")->Arg(200)->Iterations(100);
BENCHMARK(BM_TubeMoveOneFrame)->Name("BM_TubeMoveFixed600")->Arg(200)->Iterations(600);

}  // namespace
