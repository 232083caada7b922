#pragma once
// Proves a level solvable as a player would solve it, with joystick deflections and finger
// drags only. It tries the orders of the level's tubes (all of them for up to four tubes,
// skipping orders whose failed prefix is known); in each order every tube is driven by
// TubeDriver (planned routes, through the tube's input gate as the joystick feeds it) and the
// level counts as solved when it raises its completion event. When steering alone solves no
// order, every combination of block and bar moves (ObstacleMover) is tried before each tube.
// After every frame BodyWatch checks that no segment lies off the board, inside a wall or
// behind its anchor; the first fault fails the order.
//
// level-check prints what Solve returns; level-generate keeps what it proves. The driver's
// pacing is process-wide (TubeDriver's statics), so one solver is used at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/tools/ObstacleMover.h"

class SkinDatabase;
namespace engine {
class Prefab;
}

// How frames come: a steady rate, or uneven times drawn from one seeded stream.
struct FramePacing {
    float fps = 60.0f;
    // Frame times drawn log-uniformly from 1/144 s up to the engine's 1/3 s cap instead.
    bool uneven = false;
    std::uint32_t seed = 1;
    // Steer into wall sides and wall ends on purpose and prove the tube steers again after.
    bool bumps = false;

    static FramePacing Steady(float fps) { return FramePacing{fps, false, 1, false}; }
    static FramePacing Uneven(std::uint32_t seed) { return FramePacing{60.0f, true, seed, false}; }
    // "60 frames a second", "uneven frames (seed 2)".
    std::string Describe() const;
};

// One way of playing a level: its tubes in `order`, the obstacle `moves` made just before the
// tube at position `movesBefore` of the order.
struct LevelPlan {
    std::vector<int> order;
    std::vector<ObstacleMover::Move> moves;
    std::size_t movesBefore = 0;
};

// The way the heads went in one play, while they were steered (not drawn in or pushed back).
struct LevelTrace {
    // Units the heads travelled, all tubes together.
    float pathLength = 0;
    // Turns of about a right angle or more (a U-turn is two).
    int turns = 0;
    // The least room a head had beside it along the way (PlayField::Clearance, up to 1).
    float narrowestClearance = 1.0f;
};

// What one play of a plan gave.
struct LevelAttempt {
    bool completed = false;
    // Tubes of the order connected before one failed (the whole order when completed).
    std::size_t reached = 0;
    // Why it failed: the driver's word ("no route", "pushed back too often") or a body fault.
    std::string why;
    // Seconds of steering, pushed-back and drawn-in frames included.
    double seconds = 0;
    LevelTrace trace;
};

// What solving a level found.
struct LevelVerdict {
    bool solved = false;
    int tubes = 0;
    // Orders played (each move plan before each tube counts as one more).
    int ordersTried = 0;
    // Plain orders (no obstacle moves) that did not solve the level; 0 when every order of a
    // level with more than four tubes is not tried.
    int failedOrders = 0;
    // The tube indices in the order that solved it (empty when unsolved).
    std::vector<int> order;
    // Obstacle moves the solution needed, as the level's obstacles are named ("Block1 slid
    // back"), and before which tube of the order they were made.
    std::vector<std::string> moves;
    int movesBeforeTube = -1;
    // Seconds of play the search steered through, failed orders and move plans included.
    double searchSeconds = 0;
    // Why each failed order failed ("  order 1 0: no route"), kept for the report.
    std::vector<std::string> failures;
    // The solving play's way (path length, turns, narrowest clearance); zeros when unsolved.
    LevelTrace solution;
    // Every plain order of the tubes (n!, with n up to four); with everyOrder all were played,
    // so failedOrders counts every one that fails.
    int orders = 0;

    // "Block1 slid back before tube 0", or "" without moves.
    std::string MovesText() const;
    // "0 1 2", or "-" when unsolved.
    std::string OrderText() const;
};

class LevelSolver {
public:
    // Loads the skins from the asset database (reset over `contentRoot` first) unless given.
    explicit LevelSolver(const FramePacing& pacing, std::shared_ptr<SkinDatabase> skins = nullptr,
                         const std::string& contentRoot = "content");
    ~LevelSolver();
    LevelSolver(const LevelSolver&) = delete;
    LevelSolver& operator=(const LevelSolver&) = delete;

    // False when the skins could not be loaded; Solve then solves nothing.
    bool ok() const { return _skins != nullptr; }
    const FramePacing& pacing() const { return _pacing; }

    // The pacings a level must be solved at, with the same verdict: 4, 10, 20, 30, 60 and
    // 144 frames a second, and uneven frame times from seeds 1, 2 and 3.
    static std::vector<FramePacing> EveryPacing();

    // The catalogue's level templates in playing order (empty, with `error`, when unreadable).
    static std::vector<std::shared_ptr<engine::Prefab>> Catalogue(std::string& error,
                                                                  const std::string& contentRoot = "content");
    // A level template from a file (null, with `error`, when unreadable).
    static std::shared_ptr<engine::Prefab> LoadLevelFile(const std::string& path, std::string& error);

    // Called with one line per order played ("  order 1 0: solved") when set: --orders.
    std::function<void(const std::string&)> onOrder;
    // Play every order, not just up to the first that solves (for onOrder's listing).
    bool everyOrder = false;

    // Solves one level. Uneven frame times continue one stream over the solver's life, so a
    // run of levels is the same run every time.
    LevelVerdict Solve(const std::shared_ptr<engine::Prefab>& level);
    LevelVerdict Solve(const std::string& levelFile);

    // Plays one plan on a fresh run of the level (the steps of the search, for bots that
    // choose their own plans). Obstacle moves are named by ObstacleMover's indices.
    LevelAttempt Play(const std::shared_ptr<engine::Prefab>& level, const LevelPlan& plan) const;
    // The level's tube count, and its move combinations (at most one move per obstacle, none
    // left out) with their descriptions, from a fresh run.
    int TubeCount(const std::shared_ptr<engine::Prefab>& level) const;
    std::vector<std::vector<ObstacleMover::Move>> MoveSets(const std::shared_ptr<engine::Prefab>& level,
                                                          std::vector<std::vector<std::string>>& descriptions) const;
    // Straight-line distance from each tube's head to its exit at the level's start.
    std::vector<float> ExitDistances(const std::shared_ptr<engine::Prefab>& level) const;

private:
    FramePacing _pacing;
    std::shared_ptr<SkinDatabase> _skins;
};
