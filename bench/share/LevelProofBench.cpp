// How long proving a drawn level takes, as the editor's prover does it (the tools' solver,
// steady 60 frames a second): catalogue levels of growing size from their sources, and the
// making of a daily puzzle (candidates generated and proven until one solves). The page's
// worker runs the same code compiled to WebAssembly; a phone's CPU is some 3 to 5 times slower
// than this machine's (docs/performance.md), so the phone figure is this one scaled, measured
// in the browser test as well, and not asserted.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/tubula/host/LevelProof.h"

namespace {

std::string Source(const char* name) {
    std::ifstream in(std::string(TUBULA_SOURCE_DIR) + "/content/levels/src/" + name + ".level", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kContent = std::string(TUBULA_SOURCE_DIR) + "/content";

void Prove(benchmark::State& state, const char* level) {
    const std::string text = Source(level);
    int solved = 0;
    for (auto _ : state) {
        int result = tubula::ProveLevelText(text, kContent, [](const std::string&) {});
        solved += result == 0;
        benchmark::DoNotOptimize(result);
    }
    state.counters["solved"] = static_cast<double>(solved) / static_cast<double>(state.iterations());
}

void Daily(benchmark::State& state) {
    int made = 0;
    for (auto _ : state) made += tubula::MakeDailyLevel("2027-01-05", kContent, [](const std::string&) {}) == 0;
    state.counters["made"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

// One tube round a wall; three tubes, two bridges and a block (the catalogue's last level).
BENCHMARK_CAPTURE(Prove, Level16_one_tube, "Level16")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Prove, Level35, "Level35")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Prove, Level40_three_tubes_bridges_block, "Level40")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Daily)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
