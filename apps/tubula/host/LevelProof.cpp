#include "apps/tubula/host/LevelProof.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "apps/tools/LevelGenerator.h"
#include "apps/tools/LevelMap.h"
#include "apps/tools/LevelSolver.h"
#include "engine/data/Prefab.h"
#include "game/levelcode/LevelCode.h"

namespace tubula {

// The solver's runs open the content as "content" from the working folder: work from the
// folder that holds it (the prover is a process of its own, or the page's worker).
void WorkBeside(const std::string& contentDir) {
    const std::filesystem::path content = std::filesystem::absolute(contentDir).lexically_normal();
    std::error_code ec;
    if (content.filename() == "content" || (content.filename().empty() && content.parent_path().filename() == "content"))
        std::filesystem::current_path(content.filename().empty() ? content.parent_path().parent_path() : content.parent_path(), ec);
}

int ProveLevelText(const std::string& levelText, const std::string& contentDir,
                   const std::function<void(const std::string&)>& out) {
    WorkBeside(contentDir);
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

unsigned long long DailySeed(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return 0;
    unsigned long long seed = 0;
    for (std::size_t i = 0; i < date.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (date[i] < '0' || date[i] > '9') return 0;
        seed = seed * 10 + static_cast<unsigned long long>(date[i] - '0');
    }
    // Mixed (splitmix64), so neighbouring days start the generator far apart.
    seed += 0x9E3779B97F4A7C15ull;
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
    seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
    return (seed ^ (seed >> 31)) | 1;
}

int MakeDailyLevel(const std::string& date, const std::string& contentDir,
                   const std::function<void(const std::string&)>& out) {
    const unsigned long long seed = DailySeed(date);
    if (!seed) {
        out("proof failed: '" + date + "' is no date (YYYY-MM-DD)");
        return 2;
    }
    // Two tubes round walls, coins on the way: a few minutes' puzzle, different every day.
    LevelGenerator::Options options;
    options.seed = seed;
    options.tubes = 2;
    LevelGenerator generator(options);
    constexpr int kCandidates = 12;
    out("proof tubes " + std::to_string(kCandidates));  // the bar counts candidates here
    for (int i = 0; i < kCandidates; ++i) {
        const std::string text = generator.Next().Source("; the daily puzzle of " + date);
        bool solved = false;
        ProveLevelText(text, contentDir, [&solved](const std::string& line) { solved = solved || line == "proof solved"; });
        out("proof order");
        if (!solved) continue;
        std::string code, error;
        if (!LevelCode::Encode(text, code, error)) break;
        out("proof daily " + code);
        return 0;
    }
    out("proof failed: no daily puzzle could be made for " + date);
    return 1;
}

void LevelProofProgress::Reset() {
    _progress = {LevelProver::State::Working, 0, ""};
    _orders = 0;
    _expected = 1;
}

void LevelProofProgress::Feed(const std::string& line) {
    if (line.rfind("proof tubes ", 0) == 0) {
        const int tubes = std::atoi(line.c_str() + 12);
        if (tubes > 4) {  // a count of candidates (the daily puzzle), not of tubes
            _expected = tubes;
            return;
        }
        _expected = 1;
        for (int i = 2; i <= std::max(tubes, 1); ++i) _expected *= i;
    } else if (line == "proof order") {
        ++_orders;
        // Orders with obstacle moves come on top of the plain ones: the bar stops short of full.
        _progress.fraction = std::min(0.95f, static_cast<float>(_orders) / static_cast<float>(_expected + 1));
    } else if (line.rfind("proof daily ", 0) == 0) {
        _progress = {LevelProver::State::Solved, 1, ""};
        _progress.code = line.substr(12);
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
