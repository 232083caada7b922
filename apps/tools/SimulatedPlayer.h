#pragma once
// A bot with a player's limits, for measuring how hard a level is to the one who plays it:
// its hand reacts a quarter second late and its aim wobbles, its first attempts are greedy
// (the tube nearest its exit first, no block or bar touched) and it learns from them (an
// order that failed is not tried again; a failure that may have been its hand is tried once
// more), and it restarts the level when stuck. It reports attempts and seconds to solve.
// Seeded: the same seed gives the same result on every machine, whatever ran before.
#include <cstdint>
#include <memory>
#include <string>

class LevelSolver;
namespace engine {
class Prefab;
}

struct PlayerResult {
    bool solved = false;
    int attempts = 0;
    // Seconds from the level's start to its completion: steering, each obstacle move, a look
    // at the level before every attempt and each restart.
    double seconds = 0;
};

class SimulatedPlayer {
public:
    static constexpr float ReactionDelay = 0.25f;
    // The aim's wobble: its spread (degrees) and how long it keeps one way (seconds).
    static constexpr float WobbleDegrees = 6.0f;
    static constexpr float WobbleTime = 0.5f;
    // Steering one tube longer than this without connecting it: stuck, restart.
    static constexpr float Patience = 12.0f;
    // Pushed back this often on one tube: something is in the way, restart.
    static constexpr int PushBacksBeforeRestart = 4;
    static constexpr int MaxAttempts = 16;
    // Seconds a player spends looking before each attempt, per obstacle move, per restart.
    static constexpr double LookSeconds = 1.5;
    static constexpr double MoveSeconds = 1.5;
    static constexpr double RestartSeconds = 2.0;

    explicit SimulatedPlayer(std::uint32_t seed = 1) : _seed(seed) {}

    // Plays the level with the solver's pacing until solved or MaxAttempts are spent.
    PlayerResult Play(const LevelSolver& solver, const std::shared_ptr<engine::Prefab>& level) const;

private:
    std::uint32_t _seed;
};
