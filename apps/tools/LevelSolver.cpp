#include "apps/tools/LevelSolver.h"

#include <algorithm>
#include <cmath>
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
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeWaypoint.h"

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

// Follows the steered head of the tube being driven, frame by frame: the way it went, its
// turns and the least room beside it.
class TraceRecorder {
public:
    explicit TraceRecorder(Level& level) : _level(level) {}

    void Start(Tube* tube) {
        _tube = tube;
        _hasLast = false;
        _fromStart = 0;
        _exit = Vector2(1e9f, 1e9f);
        TubeExit* exit = nullptr;
        if (tube && _level.TryGetExit(tube, exit) && exit && exit->Waypoint()) {
            const engine::Vector3 e = exit->Waypoint()->Position();
            _exit = Vector2(e.x, e.y);
        }
    }

    void Frame() {
        if (!_tube || !_tube->Head() || _tube->IsConnectedToExit() || _tube->Input()->IsBlocked() ||
            _tube->Movement()->IsForced()) {
            _hasLast = false;  // a push-back or the draw into the exit is not the player's way
            return;
        }
        const engine::Vector3 head = _tube->Head()->Position();
        const Vector2 p(head.x, head.y);
        if (!_hasLast) {
            _last = p;
            _hasLast = true;
            _hasHeading = false;
            return;
        }
        const float step = std::hypot(p.x - _last.x, p.y - _last.y);
        if (step < kSampleSpacing) return;
        _trace.pathLength += step;
        _fromStart += step;
        const float heading = std::atan2(p.y - _last.y, p.x - _last.x) * 57.2957795f;
        if (_hasHeading) {
            float turn = heading - _heading;
            while (turn > 180.0f) turn -= 360.0f;
            while (turn < -180.0f) turn += 360.0f;
            _turning += turn;
            if (std::fabs(_turning) >= kTurnDegrees) {
                ++_trace.turns;
                _turning = 0;
            }
        }
        _heading = heading;
        _hasHeading = true;
        _last = p;
        // The anchor's own walls and the exit's are where every tube starts and ends, not
        // the room along its way; a head touching something is a bump, not a corridor.
        const bool nearEnds = _fromStart < kEndsSkipped || std::hypot(p.x - _exit.x, p.y - _exit.y) < kEndsSkipped;
        if (!nearEnds) {
            const float room = PlayField::Clearance(*_tube, head);
            if (room > 0.0f) _trace.narrowestClearance = std::min(_trace.narrowestClearance, room);
        }
    }

    const LevelTrace& trace() const { return _trace; }

private:
    static constexpr float kSampleSpacing = 0.25f;
    static constexpr float kTurnDegrees = 75.0f;
    static constexpr float kEndsSkipped = 0.75f;
    Level& _level;
    Tube* _tube = nullptr;
    LevelTrace _trace;
    Vector2 _last{0, 0}, _exit{0, 0};
    bool _hasLast = false, _hasHeading = false;
    float _heading = 0, _turning = 0, _fromStart = 0;
};

// Plays the tubes of `plan` on a fresh run of the level.
LevelAttempt PlayPlan(const Template& levelTemplate, const std::shared_ptr<SkinDatabase>& skins, const LevelPlan& plan) {
    LevelAttempt attempt;
    LevelRun run(levelTemplate, skins);
    if (!run.level()) return attempt;
    const std::vector<int>& order = plan.order;
    Vector2 min, max;
    run.FieldBounds(min, max);
    ObstacleMover mover(run.engine(), *run.level());
    TubeDriver driver(run.engine(), *run.level(), min, max);
    BodyWatch watch(*run.level());
    TraceRecorder recorder(*run.level());
    const double secondsBefore = TubeDriver::DrivenSeconds;
    TubeDriver::AfterFrame = [&watch, &recorder] {
        watch.Check();
        recorder.Frame();
    };
    const std::vector<Tube*> tubes = run.level()->Tubes();
    std::size_t reached = order.size();
    for (std::size_t i = 0; i < order.size() && reached == order.size(); ++i) {
        if (i == plan.movesBefore) {
            for (const ObstacleMover::Move& move : plan.moves) {
                if (!mover.Perform(move)) {
                    attempt.why = "could not make " + mover.Describe(move);
                    reached = i;
                    break;
                }
            }
            if (reached != order.size()) break;
        }
        Tube* tube = order[i] >= 0 && static_cast<std::size_t>(order[i]) < tubes.size() ? tubes[static_cast<std::size_t>(order[i])] : nullptr;
        recorder.Start(tube);
        if (!tube || !driver.Drive(*tube)) {
            attempt.why = tube ? driver.failure() : "no tube " + std::to_string(order[i]);
            reached = i;
        } else if (!watch.ok()) {
            reached = i;
        }
    }
    recorder.Start(nullptr);
    if (reached == order.size()) run.engine().RunFrames(2, TubeDriver::FrameTime);
    TubeDriver::AfterFrame = nullptr;
    attempt.seconds = TubeDriver::DrivenSeconds - secondsBefore;
    attempt.trace = recorder.trace();
    if (!watch.ok()) {
        attempt.why = watch.fault();
        attempt.reached = order.empty() ? 0 : std::min(reached, order.size() - 1);
        return attempt;
    }
    attempt.completed = reached == order.size() && run.completed();
    attempt.reached = reached;
    return attempt;
}

// Every combination of at most one move per obstacle, the empty one left out.
std::vector<std::vector<ObstacleMover::Move>> Combinations(const ObstacleMover& mover) {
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
    TubeDriver::SeedFrameTimes(_pacing.seed);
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

std::vector<FramePacing> LevelSolver::EveryPacing() {
    std::vector<FramePacing> pacings;
    for (float fps : {4.0f, 10.0f, 20.0f, 30.0f, 60.0f, 144.0f}) pacings.push_back(FramePacing::Steady(fps));
    for (std::uint32_t seed : {1u, 2u, 3u}) pacings.push_back(FramePacing::Uneven(seed));
    return pacings;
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

int LevelSolver::TubeCount(const Template& level) const {
    if (!_skins || !level) return 0;
    LevelRun run(level, _skins);
    return run.level() ? static_cast<int>(run.level()->Tubes().size()) : 0;
}

std::vector<std::vector<ObstacleMover::Move>> LevelSolver::MoveSets(const Template& level,
                                                                    std::vector<std::vector<std::string>>& descriptions) const {
    if (!_skins || !level) return {};
    LevelRun run(level, _skins);
    if (!run.level()) return {};
    ObstacleMover mover(run.engine(), *run.level());
    auto sets = Combinations(mover);
    for (const auto& set : sets) {
        descriptions.emplace_back();
        for (const auto& move : set) descriptions.back().push_back(mover.Describe(move));
    }
    return sets;
}

std::vector<float> LevelSolver::ExitDistances(const Template& level) const {
    std::vector<float> distances;
    if (!_skins || !level) return distances;
    LevelRun run(level, _skins);
    if (!run.level()) return distances;
    for (Tube* tube : run.level()->Tubes()) {
        TubeExit* exit = nullptr;
        if (!tube->Head() || !run.level()->TryGetExit(tube, exit) || !exit || !exit->Waypoint()) {
            distances.push_back(1e9f);
            continue;
        }
        const engine::Vector3 a = tube->Head()->Position(), b = exit->Waypoint()->Position();
        distances.push_back(std::hypot(a.x - b.x, a.y - b.y));
    }
    return distances;
}

LevelAttempt LevelSolver::Play(const Template& level, const LevelPlan& plan) const {
    if (!_skins || !level) return {};
    return PlayPlan(level, _skins, plan);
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
    const auto solvedBy = [&verdict](const LevelAttempt& attempt, const std::vector<int>& order) {
        verdict.order = order;
        verdict.solution = attempt.trace;
    };
    TubeDriver::DrivenSeconds = 0;
    const int tubeCount = TubeCount(level);
    verdict.tubes = tubeCount;
    std::vector<int> order(static_cast<std::size_t>(tubeCount));
    std::iota(order.begin(), order.end(), 0);
    if (tubeCount <= kMaxPermutedTubes) {
        verdict.orders = 1;
        for (int n = 2; n <= tubeCount; ++n) verdict.orders *= n;
    }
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
        const LevelAttempt attempt = PlayPlan(level, _skins, LevelPlan{order, {}, 0});
        const bool completed = attempt.completed;
        if (!completed && !attempt.why.empty()) verdict.failures.push_back("  order " + Join(order) + ": " + attempt.why);
        report("  order " + Join(order) + ": " +
               (completed                        ? std::string("solved")
                : attempt.reached < order.size() ? "tube " + std::to_string(order[attempt.reached]) + " failed"
                                                 : std::string("all connected, level not completed")));
        if (completed && !ok) solvedBy(attempt, order);
        ok = ok || completed;
        if (!completed) {
            ++verdict.failedOrders;
            failedPrefixes.emplace_back(order.begin(),
                                        order.begin() + static_cast<long>(std::min(attempt.reached + 1, order.size())));
        }
        // everyOrder plays every order; otherwise the first that solves the level ends the search.
    } while (tubeCount > 0 && (!ok || everyOrder) && tubeCount <= kMaxPermutedTubes &&
             std::next_permutation(order.begin(), order.end()));
    // Steering alone did not do it: move the blocks and bars first, before one of the
    // tubes, through the pointer router as a finger would.
    if (!ok && tubeCount <= kMaxPermutedTubes) {
        std::vector<std::vector<std::string>> descriptions;
        const auto sets = MoveSets(level, descriptions);
        for (std::size_t m = 0; m < sets.size() && !ok; ++m) {
            const std::string described = Join(descriptions[m], ", ");
            for (std::size_t before = 0; before < static_cast<std::size_t>(tubeCount) && !ok; ++before) {
                std::iota(order.begin(), order.end(), 0);
                do {
                    ++verdict.ordersTried;
                    const LevelAttempt attempt = PlayPlan(level, _skins, LevelPlan{order, sets[m], before});
                    if (!attempt.completed && !attempt.why.empty())
                        verdict.failures.push_back("  order " + Join(order) + ", " + described + ": " + attempt.why);
                    report("  order " + Join(order) + ", " + described + " before tube " + std::to_string(order[before]) +
                           ": " +
                           (attempt.completed
                                ? std::string("solved")
                                : "tube " + std::to_string(order[std::min(attempt.reached, order.size() - 1)]) + " failed"));
                    if (attempt.completed) {
                        ok = true;
                        solvedBy(attempt, order);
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
