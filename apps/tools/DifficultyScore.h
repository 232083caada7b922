#pragma once
// How hard a level is to the one who plays it, as one figure: 1 for the first tutorial level,
// about 10 for the hardest of the catalogue. It combines the solution's shape (its length,
// turns and narrowest room), the puzzle (tube orders that fail, obstacle moves needed) and a
// simulated player's seconds to solve, restarts included. docs/levels.md explains the sum.
#include <cstdint>
#include <memory>

class LevelSolver;
struct LevelVerdict;
struct PlayerResult;
namespace engine {
class Prefab;
}

struct LevelDifficulty {
    bool solved = false;
    float pathLength = 0;
    int turns = 0;
    int tubes = 0;
    int orders = 0;        // plain orders of the tubes
    int failedOrders = 0;  // of them, those that fail
    int obstacleMoves = 0;
    float narrowestClearance = 1.0f;
    bool playerSolved = false;
    int attempts = 0;
    double playerSeconds = 0;
    double raw = 0;    // the sum below, in seconds
    double score = 0;  // raw on the catalogue's scale
};

class DifficultyScore {
public:
    // Weights of the sum (seconds each).
    static constexpr double PerTurn = 1.0;
    static constexpr double PerFailedOrder = 2.0;
    static constexpr double PerObstacleMove = 3.0;
    static constexpr double Tight = 6.0;
    // Room beside the head from which a corridor starts to count as tight, and where it is
    // as tight as the game allows.
    static constexpr float RoomyFrom = 0.4f;
    static constexpr float TightAt = 0.1f;
    // The sums of the first tutorial level and of the hardest catalogue level at 60 frames a
    // second, the score's 1 and 10.
    static constexpr double RawAtOne = 3.4;
    static constexpr double RawAtTen = 379.3;

    // Seconds a player takes, plus what the shape and the puzzle add.
    static double Raw(const LevelDifficulty& d);
    // 1 + 9 * log(raw / RawAtOne) / log(RawAtTen / RawAtOne), never below 0.
    static double Scaled(double raw);
    // The figures of a solve that played every order and of a simulated player, summed.
    static LevelDifficulty Of(const LevelVerdict& verdict, const PlayerResult& player);
    // Solves the level playing every order, lets a simulated player (seed `seed`) play it and
    // sums it all, with the solver's pacing.
    static LevelDifficulty Measure(LevelSolver& solver, const std::shared_ptr<engine::Prefab>& level,
                                   std::uint32_t seed = 1, LevelVerdict* verdict = nullptr);
};
