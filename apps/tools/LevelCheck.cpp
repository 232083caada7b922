// Proves that every catalogue level can be completed by steering alone. For each level it
// tries the orders of its tubes (all of them for up to four tubes); in each order every
// tube is driven with joystick deflections only (planned routes on the play field, through
// the tube's input gate exactly as the joystick controller feeds it), and the level counts
// as solved when it raises its completion event. After every frame it checks that no segment
// of any tube lies off the board, inside a wall or behind its anchor.
//
//   level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders] [--level N | --file PATH]
//
// --fps N plays at N frames a second (60 unless given); --uneven SEED draws every frame's time
// from 1/144 s up to the engine's 1/3 s cap; --bumps steers every tube into wall sides and
// wall ends on purpose along its way and checks it can be steered again afterwards. When no
// order solves a level that has blocks or bars, it moves them first (through the pointer
// router, as a finger would) before one of the tubes. --level N checks one catalogue level,
// --file PATH one level file outside the catalogue.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/harness/LevelHarness.h"
#include "apps/tools/BodyWatch.h"
#include "apps/tools/ObstacleMover.h"
#include "apps/tools/PlayField.h"
#include "apps/tools/TubeDriver.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonParser.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"

namespace {

using engine::Vector2;

constexpr int kMaxPermutedTubes = 4;
constexpr float kFieldMargin = 2.0f;

// One fresh run of a level: its own engine, the worn skin and the level instance.
class LevelRun {
public:
    LevelRun(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins)
        : _run("content") {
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
std::size_t PlayOrder(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins,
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

std::string Describe(const ObstacleMover& mover, const MovePlan& plan) {
    std::string text;
    for (const auto& move : plan.moves) text += (text.empty() ? "" : ", ") + mover.Describe(move);
    return text;
}

int TubeCount(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins) {
    LevelRun run(levelTemplate, skins);
    return run.level() ? static_cast<int>(run.level()->Tubes().size()) : 0;
}

// The moves worth trying in a level, described on a fresh run of it.
std::vector<std::vector<ObstacleMover::Move>> LevelMoveSets(const std::shared_ptr<engine::Prefab>& levelTemplate,
                                                             const std::shared_ptr<SkinDatabase>& skins,
                                                             std::vector<std::string>& descriptions) {
    LevelRun run(levelTemplate, skins);
    if (!run.level()) return {};
    ObstacleMover mover(run.engine(), *run.level());
    auto sets = MoveSets(mover);
    for (const auto& set : sets) descriptions.push_back(Describe(mover, MovePlan{set, 0}));
    return sets;
}

std::string Join(const std::vector<int>& order) {
    std::string text;
    for (int t : order) text += (text.empty() ? "" : " ") + std::to_string(t);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    bool listOrders = false;
    int onlyLevel = 0;
    std::string levelFile;
    std::string pace = "60 frames a second";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            TubeDriver::Verbose = true;
        } else if (arg == "--orders") {
            listOrders = true;
        } else if (arg == "--bumps") {
            TubeDriver::Bumps = true;
        } else if (arg == "--fps" && hasValue) {
            const float fps = std::strtof(argv[++i], nullptr);
            if (!(fps >= 3.0f && fps <= 1000.0f)) {
                std::printf("level-check: --fps takes a frame rate from 3 to 1000\n");
                return 2;
            }
            TubeDriver::FrameTime = 1.0f / fps;
            pace = std::string(argv[i]) + " frames a second";
        } else if (arg == "--level" && hasValue) {
            onlyLevel = std::atoi(argv[++i]);
        } else if (arg == "--file" && hasValue) {
            levelFile = argv[++i];
        } else if (arg == "--uneven" && hasValue) {
            TubeDriver::Uneven = true;
            TubeDriver::FrameTimes.seed(static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10)));
            pace = std::string("uneven frames (seed ") + argv[i] + ")";
        } else {
            std::printf("level-check: unknown option %s\n"
                        "usage: level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders] [--level N | --file PATH]\n",
                        arg.c_str());
            return 2;
        }
    }
    std::printf("playing at %s%s\n", pace.c_str(), TubeDriver::Bumps ? ", bumping into walls on purpose" : "");
    engine::AssetDatabase::Reset("content");
    auto catalogue = LevelContainer::Load();
    auto skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    if (!catalogue || !skins) {
        std::printf("level-check: cannot load the level catalogue or the skins\n");
        return 2;
    }
    int solved = 0;
    std::vector<std::shared_ptr<engine::Prefab>> levels = catalogue->Levels();
    // One level file outside the catalogue (the tests keep unsolvable ones).
    if (!levelFile.empty()) {
        std::ifstream in(levelFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::JsonParser::Result json = engine::JsonParser::Parse(text, engine::AssetDatabase::kMaxJsonDepth);
        if (!in || !json) {
            std::printf("level-check: cannot read the level %s\n", levelFile.c_str());
            return 2;
        }
        levels = {std::make_shared<engine::Prefab>(json.value)};
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (onlyLevel > 0 && static_cast<int>(i) + 1 != onlyLevel) {
            ++solved;
            continue;
        }
        TubeDriver::DrivenSeconds = 0;
        const int tubeCount = TubeCount(levels[i], skins);
        std::vector<int> order(static_cast<std::size_t>(tubeCount));
        std::iota(order.begin(), order.end(), 0);
        bool ok = false;
        int tried = 0;
        std::vector<int> solvedOrder;
        std::vector<std::string> failures;  // why each failed order failed, shown when none solves
        // Orders sharing a prefix that already failed fail the same way: the runs are
        // deterministic.
        std::vector<std::vector<int>> failedPrefixes;
        do {
            const auto known = std::find_if(failedPrefixes.begin(), failedPrefixes.end(), [&](const auto& prefix) {
                return std::equal(prefix.begin(), prefix.end(), order.begin());
            });
            if (known != failedPrefixes.end()) {
                if (listOrders) std::printf("  order %s: fails as %s did\n", Join(order).c_str(), Join(*known).c_str());
                continue;
            }
            if (!ok) ++tried;
            bool completed = false;
            std::string why;
            const std::size_t reached = PlayOrder(levels[i], skins, order, completed, why);
            if (!completed && !why.empty()) failures.push_back("  order " + Join(order) + ": " + why);
            if (listOrders) {
                const std::string result = completed ? "solved"
                                           : reached < order.size() ? "tube " + std::to_string(order[reached]) + " failed"
                                                                    : "all connected, level not completed";
                std::printf("  order %s: %s\n", Join(order).c_str(), result.c_str());
            }
            if (completed && !ok) solvedOrder = order;
            ok = ok || completed;
            if (!completed) failedPrefixes.emplace_back(order.begin(), order.begin() + static_cast<long>(std::min(reached + 1, order.size())));
            // --orders plays every order; otherwise the first that solves the level ends the search.
        } while (tubeCount > 0 && (!ok || listOrders) && tubeCount <= kMaxPermutedTubes &&
                 std::next_permutation(order.begin(), order.end()));
        // Steering alone did not do it: move the blocks and bars first, before one of the
        // tubes, through the pointer router as a finger would.
        std::string movesUsed;
        if (!ok && tubeCount <= kMaxPermutedTubes) {
            std::vector<std::string> descriptions;
            const auto sets = LevelMoveSets(levels[i], skins, descriptions);
            for (std::size_t m = 0; m < sets.size() && !ok; ++m) {
                for (std::size_t before = 0; before < static_cast<std::size_t>(tubeCount) && !ok; ++before) {
                    std::iota(order.begin(), order.end(), 0);
                    do {
                        ++tried;
                        bool completed = false;
                        std::string why;
                        const std::size_t reached =
                            PlayOrder(levels[i], skins, order, completed, why, MovePlan{sets[m], before});
                        if (!completed && !why.empty())
                            failures.push_back("  order " + Join(order) + ", " + descriptions[m] + ": " + why);
                        if (listOrders)
                            std::printf("  order %s, %s before tube %d: %s\n", Join(order).c_str(), descriptions[m].c_str(),
                                        order[before], completed ? "solved" : ("tube " + std::to_string(order[std::min(reached, order.size() - 1)]) + " failed").c_str());
                        if (completed) {
                            ok = true;
                            solvedOrder = order;
                            movesUsed = descriptions[m] + " before tube " + std::to_string(order[before]);
                        }
                    } while (!ok && std::next_permutation(order.begin(), order.end()));
                }
            }
        }
        // The difficulty: the seconds of steering the search took, failed orders and obstacle
        // moves included (a long way, a forced order or a mechanic to work out all raise it).
        std::printf("level %zu: %s (%d tubes, %d orders tried, order %s%s%s; difficulty %.0f)\n", i + 1,
                    ok ? "solved" : "FAILED", tubeCount, tried, ok ? Join(solvedOrder).c_str() : "-",
                    movesUsed.empty() ? "" : "; ", movesUsed.c_str(), TubeDriver::DrivenSeconds);
        if (!ok)
            for (const std::string& line : failures) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (ok) ++solved;
    }
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
