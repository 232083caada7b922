// Writes new level sources from a seed: candidates from LevelGenerator, each kept only when
// level-check's play proves it solvable with the same verdict at every frame pacing, its
// difficulty falls in the band asked for, and its layout is no near-copy of a catalogue level
// (mirror images and upside-down copies included) or of one kept before it.
//
//   level-generate [--seed S] [--count N] [--tubes N] [--band LOW HIGH] [--allow LIST]
//                  [--out DIR] [--name PREFIX] [--tries N] [--jobs N] [--similar]
//
// LIST names the mechanics allowed, comma-separated: walls, coins, bridges, blocks, bars, long
// (switchbacks). It prints one line per candidate tried and, at the end, how many it tried and
// how many were refused for each reason. The same seed and options give the same levels.
// Levels already in DIR count as kept before. --similar prints, for every catalogue level, the
// closest other one and its score instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/tools/LayoutSimilarity.h"
#include "apps/tools/LevelGenerator.h"
#include "apps/tools/LevelLayout.h"
#include "apps/tools/LevelMap.h"

namespace fs = std::filesystem;

namespace {

struct Level {
    std::string name;
    LevelLayout layout;
};

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The catalogue's levels in playing order, read from the level container.
bool LoadCatalogue(std::vector<Level>& levels) {
    std::string text;
    if (!ReadFile("content/Resources/LevelContainer.json", text)) return false;
    const auto container = nlohmann::ordered_json::parse(text, nullptr, false);
    if (container.is_discarded()) return false;
    for (const auto& entry : container.value("levels", nlohmann::ordered_json::array())) {
        std::string path = entry.get<std::string>();
        if (path.rfind("asset:", 0) == 0) path = path.substr(6);
        std::string json;
        if (!ReadFile("content/" + path, json)) return false;
        const auto level = nlohmann::ordered_json::parse(json, nullptr, false);
        if (level.is_discarded()) return false;
        levels.push_back({fs::path(path).stem().string(), LevelLayout::FromTemplate(level)});
    }
    return true;
}

// level-check's verdict on one level file at one pacing.
struct Verdict {
    bool solved = false;
    double difficulty = 0;
};

Verdict Check(const std::string& levelCheck, const fs::path& file, const std::string& pacing) {
    const std::string command = levelCheck + " " + pacing + " --file '" + file.string() + "' 2>/dev/null";
    Verdict verdict;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return verdict;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        if (text.rfind("level 1: solved", 0) == 0) {
            verdict.solved = true;
            const auto at = text.find("difficulty ");
            if (at != std::string::npos) verdict.difficulty = std::atof(text.c_str() + at + 11);
        }
    }
    pclose(out);
    return verdict;
}

// The pacings every kept level must be solved at, beside 60 frames a second.
const std::vector<std::string> kOtherPacings = {"--fps 4", "--fps 10", "--fps 20", "--fps 30", "--fps 144",
                                                "--uneven 1 --bumps", "--uneven 2 --bumps"};

struct Candidate {
    LevelLayout layout;
    fs::path file;
    std::string refusal;  // empty while it stands
    double difficulty = 0;
};

int PrintSimilar(const std::vector<Level>& catalogue) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        double best = -1;
        std::size_t closest = i;
        for (std::size_t j = 0; j < catalogue.size(); ++j) {
            if (i == j) continue;
            const double s = LayoutSimilarity::Score(catalogue[i].layout, catalogue[j].layout);
            if (s > best) best = s, closest = j;
        }
        std::printf("%3zu %-10s closest %-10s %.2f%s\n", i + 1, catalogue[i].name.c_str(), catalogue[closest].name.c_str(), best,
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
        "usage: level-generate [--seed S] [--count N] [--tubes N] [--band LOW HIGH] [--allow walls,coins,bridges,blocks,bars,long]\n"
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
    std::vector<Level> catalogue;
    if (!LoadCatalogue(catalogue)) {
        std::printf("level-generate: cannot read the catalogue (run from the repository root)\n");
        return 2;
    }
    if (similar) return PrintSimilar(catalogue);

    const fs::path self = fs::canonical("/proc/self/exe");
    const std::string levelCheck = (self.parent_path() / "level-check").string();
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("level-generate-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    fs::create_directories(outDir, ec);

    LevelGenerator generator(options);
    std::map<std::string, int> refusals;
    std::vector<Level> kept;
    // Levels already in the output folder count as kept before: runs with other options add to
    // the same pool without repeating it.
    std::vector<Level> earlier;
    for (const auto& entry : fs::directory_iterator(outDir, ec)) {
        std::string text;
        nlohmann::ordered_json level;
        LevelMap::Error error;
        if (entry.path().extension() == ".level" && ReadFile(entry.path(), text) &&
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
                for (const Level& other : catalogue)
                    if (LayoutSimilarity::Score(c.layout, other.layout) >= LayoutSimilarity::NearCopy) {
                        c.refusal = "a near-copy of a catalogue level";
                        break;
                    }
            }
            batch.push_back(std::move(c));
        }
        std::vector<std::future<void>> runs;
        for (Candidate& c : batch) {
            if (!c.refusal.empty()) continue;
            runs.push_back(std::async(std::launch::async, [&c, &levelCheck, low, high] {
                const Verdict first = Check(levelCheck, c.file, "--fps 60");
                c.difficulty = first.difficulty;
                if (!first.solved) {
                    c.refusal = "not solved at 60 fps";
                    return;
                }
                if (first.difficulty < low) {
                    c.refusal = "easier than the band";
                    return;
                }
                if (first.difficulty > high) {
                    c.refusal = "harder than the band";
                    return;
                }
                for (const std::string& pacing : kOtherPacings)
                    if (!Check(levelCheck, c.file, pacing).solved) {
                        c.refusal = "not solved at " + pacing.substr(2);
                        return;
                    }
            }));
        }
        for (auto& run : runs) run.get();
        for (Candidate& c : batch) {
            if (static_cast<int>(kept.size()) == count) break;  // the rest of the batch is not needed
            ++tried;
            if (c.refusal.empty())
                for (const std::vector<Level>* before : {&earlier, &kept})
                    for (const Level& other : *before)
                        if (c.refusal.empty() && LayoutSimilarity::Score(c.layout, other.layout) >= LayoutSimilarity::NearCopy)
                            c.refusal = "a near-copy of a level kept before";
            if (c.refusal.empty()) {
                const std::string name = prefix + std::to_string(earlier.size() + kept.size() + 1);
                char comment[160];
                std::snprintf(comment, sizeof comment, "Generated: seed %llu, candidate %d, difficulty %.0f.",
                              static_cast<unsigned long long>(options.seed), tried, c.difficulty);
                std::ofstream(outDir / (name + ".level")) << c.layout.Source(comment);
                kept.push_back({name, c.layout});
                std::printf("candidate %d: kept as %s (difficulty %.0f)\n", tried, name.c_str(), c.difficulty);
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
