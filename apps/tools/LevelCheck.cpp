// Proves that every catalogue level can be completed by steering alone (LevelSolver: the
// orders of its tubes, each tube driven with joystick deflections only, blocks and bars moved
// by a finger when steering alone does not do it, the bodies checked after every frame).
//
//   level-check [--fps N | --uneven SEED] [--bumps] [--every-pace] [--difficulty] [--analytics DIR [--players N]] [--verbose] [--orders] [--level N | --file PATH]
//
// --fps N plays at N frames a second (60 unless given); --uneven SEED draws every frame's time
// from 1/144 s up to the engine's 1/3 s cap; --bumps steers every tube into wall sides and
// wall ends on purpose along its way and checks it can be steered again afterwards. --level N
// checks one catalogue level, --file PATH one level file outside the catalogue. --difficulty
// also plays every order and lets a simulated player solve each level (DifficultyScore);
// --every-pace solves each level at 4, 10, 20, 30, 60 and 144 frames a second and uneven
// (seeds 1 to 3) and fails a level unless it is solved at every one. --analytics DIR then writes the analytics files of N (300) simulated players going through
// the catalogue (PlayerPopulation), for level-report.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/tools/DifficultyScore.h"
#include "apps/tools/LevelSolver.h"
#include "apps/tools/PlayerPopulation.h"
#include "apps/tools/TubeDriver.h"

int main(int argc, char** argv) {
    bool listOrders = false;
    bool difficulty = false;
    bool everyPace = false;
    std::string analytics;
    int players = 300;
    int onlyLevel = 0;
    std::string levelFile;
    FramePacing pacing;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            TubeDriver::Verbose = true;
        } else if (arg == "--every-pace") {
            everyPace = true;
        } else if (arg == "--difficulty") {
            difficulty = true;
        } else if (arg == "--analytics" && hasValue) {
            analytics = argv[++i];
            difficulty = true;
        } else if (arg == "--players" && hasValue) {
            players = std::atoi(argv[++i]);
            if (players < 1 || players > 100000) {
                std::printf("level-check: --players takes a count from 1 to 100000\n");
                return 2;
            }
        } else if (arg == "--orders") {
            listOrders = true;
        } else if (arg == "--bumps") {
            pacing.bumps = true;
        } else if (arg == "--fps" && hasValue) {
            const float fps = std::strtof(argv[++i], nullptr);
            if (!(fps >= 3.0f && fps <= 1000.0f)) {
                std::printf("level-check: --fps takes a frame rate from 3 to 1000\n");
                return 2;
            }
            pacing.fps = fps;
        } else if (arg == "--level" && hasValue) {
            onlyLevel = std::atoi(argv[++i]);
        } else if (arg == "--file" && hasValue) {
            levelFile = argv[++i];
        } else if (arg == "--uneven" && hasValue) {
            pacing.uneven = true;
            pacing.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::printf("level-check: unknown option %s\n"
                        "usage: level-check [--fps N | --uneven SEED] [--bumps] [--every-pace] [--difficulty] [--analytics DIR [--players N]] [--verbose] [--orders] [--level N | --file PATH]\n",
                        arg.c_str());
            return 2;
        }
    }
    if (everyPace)
        std::printf("playing at every pace\n");
    else
        std::printf("playing at %s%s\n", pacing.Describe().c_str(), pacing.bumps ? ", bumping into walls on purpose" : "");
    std::string error;
    std::vector<std::shared_ptr<engine::Prefab>> levels = LevelSolver::Catalogue(error);
    LevelSolver solver(pacing);
    if (levels.empty() || !solver.ok()) {
        std::printf("level-check: cannot load the level catalogue or the skins\n");
        return 2;
    }
    // One level file outside the catalogue (the tests keep unsolvable ones).
    if (!levelFile.empty()) {
        const auto level = LevelSolver::LoadLevelFile(levelFile, error);
        if (!level) {
            std::printf("level-check: %s\n", error.c_str());
            return 2;
        }
        levels = {level};
    }
    // Each level at every pacing: the verdicts must agree, and be "solved".
    if (everyPace) {
        std::vector<std::vector<LevelVerdict>> verdicts(levels.size());
        for (const FramePacing& each : LevelSolver::EveryPacing()) {
            LevelSolver paced(each);
            for (std::size_t i = 0; i < levels.size(); ++i)
                if (onlyLevel <= 0 || static_cast<int>(i) + 1 == onlyLevel) verdicts[i].push_back(paced.Solve(levels[i]));
        }
        int agreed = 0, checked = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (verdicts[i].empty()) continue;
            ++checked;
            std::string solvedAt, failedAt;
            for (std::size_t p = 0; p < verdicts[i].size(); ++p)
                (verdicts[i][p].solved ? solvedAt : failedAt) +=
                    (p ? ", " : "") + LevelSolver::EveryPacing()[p].Describe();
            if (failedAt.empty()) {
                ++agreed;
                std::printf("level %zu: solved at every pace (%s)\n", i + 1, solvedAt.c_str());
            } else {
                std::printf("level %zu: %s; FAILED at %s\n", i + 1,
                            solvedAt.empty() ? "solved nowhere" : ("solved at " + solvedAt).c_str(), failedAt.c_str());
            }
        }
        std::printf("%d/%d levels solved at every pace\n", agreed, checked);
        return agreed == checked ? 0 : 1;
    }
    if (listOrders) {
        solver.everyOrder = true;
        solver.onOrder = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    }
    int solved = 0;
    std::vector<LevelDifficulty> measuredLevels;
    int hardest = 0;
    double hardestScore = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (onlyLevel > 0 && static_cast<int>(i) + 1 != onlyLevel) {
            ++solved;
            continue;
        }
        LevelVerdict verdict;
        LevelDifficulty measured;
        if (difficulty)
            measured = DifficultyScore::Measure(solver, levels[i], 1, &verdict);
        else
            verdict = solver.Solve(levels[i]);
        const std::string moves = verdict.MovesText();
        // The search's effort (seconds of steering it took, failed orders and obstacle moves
        // included); with --difficulty the score a player would give it, and its figures.
        char score[32] = "";
        if (difficulty) std::snprintf(score, sizeof score, "; difficulty %.1f", measured.score);
        std::printf("level %zu: %s (%d tubes, %d orders tried, order %s%s%s; search %.0f s%s)\n", i + 1,
                    verdict.solved ? "solved" : "FAILED", verdict.tubes, verdict.ordersTried, verdict.OrderText().c_str(),
                    moves.empty() ? "" : "; ", moves.c_str(), verdict.searchSeconds, score);
        if (difficulty) {
            measuredLevels.push_back(measured);
            std::printf("  path %.1f, turns %d, narrowest %.2f, orders failing %d of %d, moves %d; player %s, %d attempts, "
                        "%.1f s; sum %.1f\n",
                        measured.pathLength, measured.turns, measured.narrowestClearance, measured.failedOrders,
                        measured.orders, measured.obstacleMoves, measured.playerSolved ? "solved" : "gave up",
                        measured.attempts, measured.playerSeconds, measured.raw);
            if (verdict.solved && (!hardest || measured.score > hardestScore)) {
                hardest = static_cast<int>(i) + 1;
                hardestScore = measured.score;
            }
        }
        if (!verdict.solved)
            for (const std::string& line : verdict.failures) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (verdict.solved) ++solved;
    }
    if (hardest) std::printf("hardest: level %d, difficulty %.1f\n", hardest, hardestScore);
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    if (!analytics.empty()) {
        std::string error;
        if (!PlayerPopulation().Write(measuredLevels, players, analytics, error)) {
            std::printf("level-check: %s\n", error.c_str());
            return 2;
        }
        std::printf("wrote the analytics of %d simulated players into %s\n", players, analytics.c_str());
    }
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
