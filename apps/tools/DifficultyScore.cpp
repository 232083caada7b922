#include "apps/tools/DifficultyScore.h"

#include <algorithm>
#include <cmath>

#include "apps/tools/LevelSolver.h"
#include "apps/tools/SimulatedPlayer.h"

double DifficultyScore::Raw(const LevelDifficulty& d) {
    const double tightness = std::clamp((RoomyFrom - d.narrowestClearance) / (RoomyFrom - TightAt), 0.0f, 1.0f);
    return d.playerSeconds + PerTurn * d.turns + PerFailedOrder * d.failedOrders + PerObstacleMove * d.obstacleMoves +
           Tight * tightness;
}

double DifficultyScore::Scaled(double raw) {
    if (!(raw > 0)) return 0;
    return std::max(0.0, 1.0 + 9.0 * std::log(raw / RawAtOne) / std::log(RawAtTen / RawAtOne));
}

LevelDifficulty DifficultyScore::Of(const LevelVerdict& verdict, const PlayerResult& player) {
    LevelDifficulty d;
    d.solved = verdict.solved;
    d.pathLength = verdict.solution.pathLength;
    d.turns = verdict.solution.turns;
    d.tubes = verdict.tubes;
    d.orders = verdict.orders;
    d.failedOrders = verdict.failedOrders;
    d.obstacleMoves = static_cast<int>(verdict.moves.size());
    d.narrowestClearance = verdict.solution.narrowestClearance;
    d.playerSolved = player.solved;
    d.attempts = player.attempts;
    d.playerSeconds = player.seconds;
    d.raw = Raw(d);
    d.score = Scaled(d.raw);
    return d;
}

LevelDifficulty DifficultyScore::Measure(LevelSolver& solver, const std::shared_ptr<engine::Prefab>& level,
                                         std::uint32_t seed, LevelVerdict* verdict) {
    const bool everyOrder = solver.everyOrder;
    solver.everyOrder = true;
    LevelVerdict solved = solver.Solve(level);
    solver.everyOrder = everyOrder;
    const PlayerResult player = SimulatedPlayer(seed).Play(solver, level);
    if (verdict) *verdict = solved;
    return Of(solved, player);
}
