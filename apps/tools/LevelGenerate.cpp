// Writes new level sources from a seed: candidates from LevelGenerator, each kept only when
// the solver's play proves it solvable with the same verdict at every frame pacing, its
// difficulty falls in the band asked for, and its layout is no near-copy of a catalogue level
// (mirror images and upside-down copies included) or of one kept before it.
//
//   level-generate [--seed S] [--count N] [--tubes N] [--band LOW HIGH] [--allow LIST]
//                  [--out DIR] [--name PREFIX] [--tries N] [--jobs N] [--similar]
//
// The band is in DifficultyScore's figures (1 for the first tutorial level, about 10 for the
// hardest). LIST names the mechanics allowed, comma-separated: walls, coins, bridges, blocks, bars, long
// (switchbacks), orders (an exit in another tube's way; only levels some order of whose tubes
// fails are kept). It prints one line per candidate tried and, at the end, how many it tried and
// how many were refused for each reason. The same seed and options give the same levels.
// Levels already in DIR count as kept before. --similar prints, for every catalogue level, the
// closest other one and its score instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "apps/tools/DifficultyScore.h"
#include "apps/tools/LayoutSimilarity.h"
#include "apps/tools/LevelCatalogue.h"
#include "apps/tools/LevelGenerator.h"
#include "apps/tools/LevelLayout.h"
#include "apps/tools/LevelMap.h"
#include "apps/tools/LevelSolver.h"

namespace fs = std::filesystem;

namespace {

struct NamedLayout {
    std::string name;
    LevelLayout layout;
};

// The catalogue's levels in playing order.
bool LoadCatalogue(std::vector<NamedLayout>& levels) {
    std::vector<LevelCatalogue::Entry> entries;
    std::string error;
    if (!LevelCatalogue::Load(".", entries, error)) return false;
    for (auto& e : entries) levels.push_back({e.name, std::move(e.layout)});
    return true;
}

// The pacings every kept level must be solved at with the same verdict; 60 frames a second
// first, at which the difficulty is measured.
const std::vector<FramePacing> kPacings = {
    FramePacing::Steady(60), FramePacing::Steady(4),   FramePacing::Steady(10), FramePacing::Steady(20),
    FramePacing::Steady(30), FramePacing::Steady(144),
    // Uneven frames from four streams: a level that only just makes it fails on another.
    FramePacing{60, true, 1, true}, FramePacing{60, true, 2, true}, FramePacing{60, true, 3, true}, FramePacing{60, true, 4, true},
    // and a steady rate with bumps, as the ctest plays it.
    FramePacing{20, false, 1, true}};

struct Candidate {
    LevelLayout layout;
    fs::path file;
    std::string refusal;  // empty while it stands
    double difficulty = 0;
};

struct Judgement {
    double difficulty = 0;
    std::string refusal;  // empty when the level stands
};

// Plays one candidate at every pacing (the first refusal ends it) and, once it is solved at
// 60 frames a second, measures its difficulty as a player meets it.
Judgement Judge(const fs::path& file, double low, double high, bool forcedOrder) {
    Judgement j;
    for (const FramePacing& pacing : kPacings) {
        LevelSolver solver(pacing);
        const LevelVerdict verdict = solver.Solve(file.string());
        if (!verdict.solved) {
            j.refusal = "not solved at " + pacing.Describe();
            return j;
        }
        if (&pacing != &kPacings.front()) continue;
        if (forcedOrder && verdict.failedOrders == 0) {
            j.refusal = "any order solves it";
            return j;
        }
        std::string error;
        const auto level = LevelSolver::LoadLevelFile(file.string(), error);
        j.difficulty = level ? DifficultyScore::Measure(solver, level).score : 0;
        if (j.difficulty < low) {
            j.refusal = "easier than the band";
            return j;
        }
        if (j.difficulty > high) {
            j.refusal = "harder than the band";
            return j;
        }
    }
    return j;
}

int PrintSimilar(const std::vector<NamedLayout>& catalogue) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        double best = -1;
        std::size_t closest = i;
        for (std::size_t j = 0; j < catalogue.size(); ++j) {
            if (i == j) continue;
            const double s = LayoutSimilarity::Score(catalogue[i].layout, catalogue[j].layout);
            if (s > best) best = s, closest = j;
        }
        std::printf("%3zu %-10s closest %-10s %.3f%s\n", i + 1, catalogue[i].name.c_str(), catalogue[closest].name.c_str(), best,
                    best >= LayoutSimilarity::NearCopy ? "  NEAR-COPY" : "");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LevelGenerator::Options options;
    int count = 5, tries = 200, jobs = 3;
    double low = 0, high = 1e9;
    fs::path outDir = "generated";
    std::string prefix = "Gen";
    bool similar = false;
    const std::string usage =
        "usage: level-generate [--seed S] [--count N] [--tubes N] [--band LOW HIGH] [--allow walls,coins,bridges,blocks,bars,long,orders]\n"
        "                      [--out DIR] [--name PREFIX] [--tries N] [--jobs N] [--similar]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--count" && hasValue) {
            count = std::atoi(argv[++i]);
        } else if (arg == "--tubes" && hasValue) {
            options.tubes = std::atoi(argv[++i]);
        } else if (arg == "--band" && i + 2 < argc) {
            low = std::atof(argv[++i]);
            high = std::atof(argv[++i]);
        } else if (arg == "--allow" && hasValue) {
            const std::string list = std::string(",") + argv[++i] + ",";
            const auto has = [&](const char* word) { return list.find(std::string(",") + word + ",") != std::string::npos; };
            options.walls = has("walls");
            options.coins = has("coins");
            options.bridges = has("bridges");
            options.blocks = has("blocks");
            options.bars = has("bars");
            options.longTubes = has("long");
            options.orders = has("orders");
        } else if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--name" && hasValue) {
            prefix = argv[++i];
        } else if (arg == "--tries" && hasValue) {
            tries = std::atoi(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--similar") {
            similar = true;
        } else {
            std::printf("level-generate: unknown option %s\n%s", arg.c_str(), usage.c_str());
            return 2;
        }
    }
    std::vector<NamedLayout> catalogue;
    if (!LoadCatalogue(catalogue)) {
        std::printf("level-generate: cannot read the catalogue (run from the repository root)\n");
        return 2;
    }
    if (similar) return PrintSimilar(catalogue);

    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("level-generate-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    fs::create_directories(outDir, ec);

    LevelGenerator generator(options);
    std::map<std::string, int> refusals;
    std::vector<NamedLayout> kept;
    // Levels already in the output folder count as kept before: runs with other options add to
    // the same pool without repeating it.
    std::vector<NamedLayout> earlier;
    for (const auto& entry : fs::directory_iterator(outDir, ec)) {
        std::string text;
        nlohmann::ordered_json level;
        LevelMap::Error error;
        if (entry.path().extension() == ".level" && LevelCatalogue::ReadText(entry.path().string(), text) &&
            LevelMap::Compile(text, entry.path().stem().string(), level, error))
            earlier.push_back({entry.path().stem().string(), LevelLayout::FromTemplate(level)});
    }
    int tried = 0;
    // Candidates go in batches of `jobs`, played side by side; the verdicts are taken in the
    // order the candidates were drawn, so the result does not depend on which run ends first.
    while (static_cast<int>(kept.size()) < count && tried < tries) {
        std::vector<Candidate> batch;
        for (int j = 0; j < jobs && tried + static_cast<int>(batch.size()) < tries; ++j) {
            Candidate c;
            c.layout = generator.Next();
            if (c.layout.tubes.empty()) {
                c.refusal = "no sound layout in a thousand draws";
            } else {
                nlohmann::ordered_json level;
                LevelMap::Error error;
                LevelMap::Compile(c.layout.Source("candidate"), "Candidate", level, error);
                c.file = work / ("candidate" + std::to_string(tried + static_cast<int>(batch.size())) + ".json");
                std::ofstream(c.file) << LevelMap::Dump(level);
                for (const NamedLayout& other : catalogue)
                    if (LayoutSimilarity::Score(c.layout, other.layout) >= LayoutSimilarity::NearCopy) {
                        c.refusal = "a near-copy of a catalogue level";
                        break;
                    }
            }
            batch.push_back(std::move(c));
        }
        // Each candidate is played in a child process of its own: the solver's pacing is
        // process-wide, and the children run side by side.
        std::vector<std::pair<pid_t, int>> children;  // process, read end of its pipe
        for (std::size_t k = 0; k < batch.size(); ++k) {
            if (!batch[k].refusal.empty()) {
                children.emplace_back(-1, -1);
                continue;
            }
            int fds[2];
            if (pipe(fds) != 0) return 2;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const Judgement j = Judge(batch[k].file, low, high, options.orders);
                const std::string answer = std::to_string(j.difficulty) + "\n" + j.refusal;
                (void)!write(fds[1], answer.data(), answer.size());
                close(fds[1]);
                _exit(0);
            }
            close(fds[1]);
            children.emplace_back(pid, fds[0]);
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            const auto [pid, fd] = children[k];
            if (pid < 0) continue;
            std::string answer;
            char buffer[512];
            for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
            close(fd);
            int status = 0;
            waitpid(pid, &status, 0);
            const auto newline = answer.find('\n');
            if (newline == std::string::npos) {
                batch[k].refusal = "the solver stopped";
                continue;
            }
            batch[k].difficulty = std::atof(answer.substr(0, newline).c_str());
            batch[k].refusal = answer.substr(newline + 1);
        }
        for (Candidate& c : batch) {
            if (static_cast<int>(kept.size()) == count) break;  // the rest of the batch is not needed
            ++tried;
            if (c.refusal.empty())
                for (const std::vector<NamedLayout>* before : {&earlier, &kept})
                    for (const NamedLayout& other : *before)
                        if (c.refusal.empty() && LayoutSimilarity::Score(c.layout, other.layout) >= LayoutSimilarity::NearCopy)
                            c.refusal = "a near-copy of a level kept before";
            if (c.refusal.empty()) {
                const std::string name = prefix + std::to_string(earlier.size() + kept.size() + 1);
                char comment[160];
                std::snprintf(comment, sizeof comment, "Generated: seed %llu, candidate %d, difficulty %.1f.",
                              static_cast<unsigned long long>(options.seed), tried, c.difficulty);
                std::ofstream(outDir / (name + ".level")) << c.layout.Source(comment);
                kept.push_back({name, c.layout});
                std::printf("candidate %d: kept as %s (difficulty %.1f)\n", tried, name.c_str(), c.difficulty);
            } else {
                std::printf("candidate %d: refused, %s\n", tried, c.refusal.c_str());
                ++refusals[c.refusal];
            }
            std::fflush(stdout);
        }
    }
    fs::remove_all(work, ec);
    std::printf("%d candidates tried, %zu kept", tried, kept.size());
    if (generator.Discarded() > 0) std::printf(" (%d unsound drawings redrawn)", generator.Discarded());
    std::printf("\n");
    for (const auto& [reason, n] : refusals) std::printf("  refused %d: %s\n", n, reason.c_str());
    return static_cast<int>(kept.size()) == count ? 0 : 1;
}
