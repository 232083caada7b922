#include "apps/tubula/host/LevelProof.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "apps/tools/LevelMap.h"
#include "apps/tools/LevelSolver.h"
#include "engine/data/Prefab.h"

namespace tubula {

int ProveLevelText(const std::string& levelText, const std::string& contentDir,
                   const std::function<void(const std::string&)>& out) {
    nlohmann::ordered_json compiled;
    LevelMap::Error fault;
    if (!LevelMap::Compile(levelText, "ProvenLevel", compiled, fault)) {
        out("proof failed: " + fault.Text());
        return 2;
    }
    // Steady frames, as a phone gives them.
    LevelSolver solver(FramePacing::Steady(60), nullptr, contentDir);
    if (!solver.ok()) {
        out("proof failed: the game's content could not be read");
        return 2;
    }
    int tubes = 0;
    for (const auto& pair : compiled["components"][0]["_tubesWithExits"]) tubes += pair.is_object() ? 1 : 0;
    out("proof tubes " + std::to_string(tubes));
    solver.onOrder = [&out](const std::string&) { out("proof order"); };
    const LevelVerdict verdict = solver.Solve(std::make_shared<engine::Prefab>(nlohmann::json::parse(compiled.dump())));
    out(verdict.solved ? "proof solved" : "proof no-way");
    return verdict.solved ? 0 : 1;
}

void LevelProofProgress::Reset() {
    _progress = {LevelProver::State::Working, 0, ""};
    _orders = 0;
    _expected = 1;
}

void LevelProofProgress::Feed(const std::string& line) {
    if (line.rfind("proof tubes ", 0) == 0) {
        const int tubes = std::clamp(std::atoi(line.c_str() + 12), 1, 4);
        _expected = 1;
        for (int i = 2; i <= tubes; ++i) _expected *= i;
    } else if (line == "proof order") {
        ++_orders;
        // Orders with obstacle moves come on top of the plain ones: the bar stops short of full.
        _progress.fraction = std::min(0.95f, static_cast<float>(_orders) / static_cast<float>(_expected + 1));
    } else if (line == "proof solved") {
        _progress = {LevelProver::State::Solved, 1, ""};
    } else if (line == "proof no-way") {
        _progress = {LevelProver::State::NoWay, 0, ""};
    } else if (line.rfind("proof failed: ", 0) == 0) {
        _progress = {LevelProver::State::Failed, 0, line.substr(14)};
    }
}

void LevelProofProgress::Lost(const std::string& why) {
    if (_progress.state == LevelProver::State::Working) _progress = {LevelProver::State::Failed, 0, why};
}

}  // namespace tubula
