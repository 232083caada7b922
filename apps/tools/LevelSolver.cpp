#include "apps/tools/LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>

#include "apps/harness/LevelHarness.h"
#include "apps/tools/BodyWatch.h"
#include "apps/tools/ObstacleMover.h"
#include "apps/tools/PlayField.h"
#include "apps/tools/TubeDriver.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonParser.h"
#include "engine/scene/Engine.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/tube/Tube.h"

namespace {

using engine::Vector2;
using Template = std::shared_ptr<engine::Prefab>;

constexpr int kMaxPermutedTubes = 4;
constexpr float kFieldMargin = 2.0f;

// One fresh run of a level: its own engine, the worn skin and the level instance.
class LevelRun {
public:
    LevelRun(const Template& levelTemplate, const std::shared_ptr<SkinDatabase>& skins) : _run("content") {
        _run.InstallSkinSystem(skins);
        _level = _run.InstantiateLevel(levelTemplate);
        if (!_level) return;
        _completedSubscription = _level->OnLevelCompleted.Add([this] { _completed = true; });
        _run.Step(2, TubeDriver::FrameTime);
    }

    Level* level() const { return _level; }
    engine::Engine& engine() { return _run.engine; }
    bool completed() const { return _completed; }

    // Play-plane box around everything in the level but the ground, with a margin.
    void FieldBounds(Vector2& min, Vector2& max) const { PlayField::LevelBounds(*_level, kFieldMargin, min, max); }

private:
    harness::LevelHarness _run;  // the same headless run the game tests use
    Level* _level = nullptr;
    bool _completed = false;
    engine::Subscription _completedSubscription;
};

// Obstacle moves made just before the tube at `before` in the order is driven.
struct MovePlan {
    std::vector<ObstacleMover::Move> moves;
    std::size_t before = 0;
};

// Plays the tubes in `order`; returns how many were connected before one failed (the whole
// order when the level completed).
std::size_t PlayOrder(const Template& levelTemplate, const std::shared_ptr<SkinDatabase>& skins,
                      const std::vector<int>& order, bool& completed, std::string& why, const MovePlan& plan = {}) {
    LevelRun run(levelTemplate, skins);
    completed = false;
    if (!run.level()) return 0;
    Vector2 min, max;
    run.FieldBounds(min, max);
    ObstacleMover mover(run.engine(), *run.level());
    TubeDriver driver(run.engine(), *run.level(), min, max);
    BodyWatch watch(*run.level());
    TubeDriver::AfterFrame = [&watch] { watch.Check(); };
    const std::vector<Tube*> tubes = run.level()->Tubes();
    std::size_t reached = order.size();
    for (std::size_t i = 0; i < order.size() && reached == order.size(); ++i) {
        if (i == plan.before) {
            for (const ObstacleMover::Move& move : plan.moves) {
                if (!mover.Perform(move)) {
                    why = "could not make " + mover.Describe(move);
                    reached = i;
                    break;
                }
            }
            if (reached != order.size()) break;
        }
        if (!driver.Drive(*tubes.at(static_cast<std::size_t>(order[i])))) {
            why = driver.failure();
            reached = i;
        } else if (!watch.ok()) {
            reached = i;
        }
    }
    if (reached == order.size()) run.engine().RunFrames(2, TubeDriver::FrameTime);
    TubeDriver::AfterFrame = nullptr;
    if (!watch.ok()) {
        why = watch.fault();
        return std::min(reached, order.size() - 1);
    }
    completed = reached == order.size() && run.completed();
    return reached;
}

// Every combination of at most one move per obstacle, the empty one left out.
std::vector<std::vector<ObstacleMover::Move>> MoveSets(const ObstacleMover& mover) {
    std::vector<std::vector<ObstacleMover::Move>> sets{{}};
    const std::vector<ObstacleMover::Move> all = mover.Moves();
    for (int obstacle = 0; obstacle < mover.Count(); ++obstacle) {
        std::vector<std::vector<ObstacleMover::Move>> grown;
        for (const auto& set : sets) {
            grown.push_back(set);
            for (const ObstacleMover::Move& move : all)
                if (move.obstacle == obstacle) {
                    grown.push_back(set);
                    grown.back().push_back(move);
                }
        }
        sets = std::move(grown);
    }
    sets.erase(sets.begin());
    return sets;
}

int TubeCount(const Template& levelTemplate, const std::shared_ptr<SkinDatabase>& skins) {
    LevelRun run(levelTemplate, skins);
    return run.level() ? static_cast<int>(run.level()->Tubes().size()) : 0;
}

// The moves worth trying in a level, each described on a fresh run of it.
std::vector<std::vector<ObstacleMover::Move>> LevelMoveSets(const Template& levelTemplate,
                                                             const std::shared_ptr<SkinDatabase>& skins,
                                                             std::vector<std::vector<std::string>>& descriptions) {
    LevelRun run(levelTemplate, skins);
    if (!run.level()) return {};
    ObstacleMover mover(run.engine(), *run.level());
    auto sets = MoveSets(mover);
    for (const auto& set : sets) {
        descriptions.emplace_back();
        for (const auto& move : set) descriptions.back().push_back(mover.Describe(move));
    }
    return sets;
}

std::string Join(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : separator) + w;
    return text;
}

std::string Join(const std::vector<int>& order) {
    std::string text;
    for (int t : order) text += (text.empty() ? "" : " ") + std::to_string(t);
    return text;
}

}  // namespace

std::string FramePacing::Describe() const {
    if (uneven) return "uneven frames (seed " + std::to_string(seed) + ")";
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(fps));
    return std::string(text) + " frames a second";
}

std::string LevelVerdict::MovesText() const {
    if (moves.empty()) return "";
    return Join(moves, ", ") + " before tube " + std::to_string(movesBeforeTube);
}

std::string LevelVerdict::OrderText() const { return solved ? Join(order) : "-"; }

LevelSolver::LevelSolver(const FramePacing& pacing, std::shared_ptr<SkinDatabase> skins, const std::string& contentRoot)
    : _pacing(pacing), _skins(std::move(skins)) {
    TubeDriver::FrameTime = 1.0f / _pacing.fps;
    TubeDriver::Uneven = _pacing.uneven;
    TubeDriver::FrameTimes.seed(_pacing.seed);
    TubeDriver::Bumps = _pacing.bumps;
    if (!_skins) {
        engine::AssetDatabase::Reset(contentRoot);
        _skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    }
}

LevelSolver::~LevelSolver() {
    TubeDriver::FrameTime = 1.0f / 60.0f;
    TubeDriver::Uneven = false;
    TubeDriver::Bumps = false;
}

std::vector<Template> LevelSolver::Catalogue(std::string& error, const std::string& contentRoot) {
    engine::AssetDatabase::Reset(contentRoot);
    auto catalogue = LevelContainer::Load();
    if (!catalogue) {
        error = "cannot load the level catalogue";
        return {};
    }
    return catalogue->Levels();
}

Template LevelSolver::LoadLevelFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::JsonParser::Result json = engine::JsonParser::Parse(text, engine::AssetDatabase::kMaxJsonDepth);
    if (!in || !json) {
        error = "cannot read the level " + path;
        return nullptr;
    }
    return std::make_shared<engine::Prefab>(json.value);
}

LevelVerdict LevelSolver::Solve(const std::string& levelFile) {
    std::string error;
    const Template level = LoadLevelFile(levelFile, error);
    if (!level) {
        LevelVerdict verdict;
        verdict.failures.push_back(error);
        return verdict;
    }
    return Solve(level);
}

LevelVerdict LevelSolver::Solve(const Template& level) {
    LevelVerdict verdict;
    if (!_skins || !level) return verdict;
    const auto report = [this](const std::string& line) {
        if (onOrder) onOrder(line);
    };
    TubeDriver::DrivenSeconds = 0;
    const int tubeCount = TubeCount(level, _skins);
    verdict.tubes = tubeCount;
    std::vector<int> order(static_cast<std::size_t>(tubeCount));
    std::iota(order.begin(), order.end(), 0);
    bool ok = false;
    // Orders sharing a prefix that already failed fail the same way: the runs are
    // deterministic.
    std::vector<std::vector<int>> failedPrefixes;
    do {
        const auto known = std::find_if(failedPrefixes.begin(), failedPrefixes.end(), [&](const auto& prefix) {
            return std::equal(prefix.begin(), prefix.end(), order.begin());
        });
        if (known != failedPrefixes.end()) {
            report("  order " + Join(order) + ": fails as " + Join(*known) + " did");
            ++verdict.failedOrders;
            continue;
        }
        if (!ok) ++verdict.ordersTried;
        bool completed = false;
        std::string why;
        const std::size_t reached = PlayOrder(level, _skins, order, completed, why);
        if (!completed && !why.empty()) verdict.failures.push_back("  order " + Join(order) + ": " + why);
        report("  order " + Join(order) + ": " +
               (completed                ? std::string("solved")
                : reached < order.size() ? "tube " + std::to_string(order[reached]) + " failed"
                                         : std::string("all connected, level not completed")));
        if (completed && !ok) verdict.order = order;
        ok = ok || completed;
        if (!completed) {
            ++verdict.failedOrders;
            failedPrefixes.emplace_back(order.begin(), order.begin() + static_cast<long>(std::min(reached + 1, order.size())));
        }
        // everyOrder plays every order; otherwise the first that solves the level ends the search.
    } while (tubeCount > 0 && (!ok || everyOrder) && tubeCount <= kMaxPermutedTubes &&
             std::next_permutation(order.begin(), order.end()));
    // Steering alone did not do it: move the blocks and bars first, before one of the
    // tubes, through the pointer router as a finger would.
    if (!ok && tubeCount <= kMaxPermutedTubes) {
        std::vector<std::vector<std::string>> descriptions;
        const auto sets = LevelMoveSets(level, _skins, descriptions);
        for (std::size_t m = 0; m < sets.size() && !ok; ++m) {
            const std::string described = Join(descriptions[m], ", ");
            for (std::size_t before = 0; before < static_cast<std::size_t>(tubeCount) && !ok; ++before) {
                std::iota(order.begin(), order.end(), 0);
                do {
                    ++verdict.ordersTried;
                    bool completed = false;
                    std::string why;
                    const std::size_t reached = PlayOrder(level, _skins, order, completed, why, MovePlan{sets[m], before});
                    if (!completed && !why.empty())
                        verdict.failures.push_back("  order " + Join(order) + ", " + described + ": " + why);
                    report("  order " + Join(order) + ", " + described + " before tube " + std::to_string(order[before]) +
                           ": " +
                           (completed ? std::string("solved")
                                      : "tube " + std::to_string(order[std::min(reached, order.size() - 1)]) + " failed"));
                    if (completed) {
                        ok = true;
                        verdict.order = order;
                        verdict.moves = descriptions[m];
                        verdict.movesBeforeTube = order[before];
                    }
                } while (!ok && std::next_permutation(order.begin(), order.end()));
            }
        }
    }
    verdict.solved = ok;
    verdict.searchSeconds = TubeDriver::DrivenSeconds;
    return verdict;
}
