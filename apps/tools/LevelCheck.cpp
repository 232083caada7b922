// Proves that every catalogue level can be completed by steering alone (LevelSolver: the
// orders of its tubes, each tube driven with joystick deflections only, blocks and bars moved
// by a finger when steering alone does not do it, the bodies checked after every frame).
//
//   level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders] [--level N | --file PATH]
//
// --fps N plays at N frames a second (60 unless given); --uneven SEED draws every frame's time
// from 1/144 s up to the engine's 1/3 s cap; --bumps steers every tube into wall sides and
// wall ends on purpose along its way and checks it can be steered again afterwards. --level N
// checks one catalogue level, --file PATH one level file outside the catalogue.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/tools/LevelSolver.h"
#include "apps/tools/TubeDriver.h"

int main(int argc, char** argv) {
    bool listOrders = false;
    int onlyLevel = 0;
    std::string levelFile;
    FramePacing pacing;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            TubeDriver::Verbose = true;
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
                        "usage: level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders] [--level N | --file PATH]\n",
                        arg.c_str());
            return 2;
        }
    }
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
    if (listOrders) {
        solver.everyOrder = true;
        solver.onOrder = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    }
    int solved = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (onlyLevel > 0 && static_cast<int>(i) + 1 != onlyLevel) {
            ++solved;
            continue;
        }
        const LevelVerdict verdict = solver.Solve(levels[i]);
        const std::string moves = verdict.MovesText();
        // The difficulty: the seconds of steering the search took, failed orders and obstacle
        // moves included (a long way, a forced order or a mechanic to work out all raise it).
        std::printf("level %zu: %s (%d tubes, %d orders tried, order %s%s%s; difficulty %.0f)\n", i + 1,
                    verdict.solved ? "solved" : "FAILED", verdict.tubes, verdict.ordersTried, verdict.OrderText().c_str(),
                    moves.empty() ? "" : "; ", moves.c_str(), verdict.searchSeconds);
        if (!verdict.solved)
            for (const std::string& line : verdict.failures) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (verdict.solved) ++solved;
    }
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
