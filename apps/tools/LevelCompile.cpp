// Turns level sources (the short text form, see LevelMap.h) into the level templates the game
// loads: content/levels/src/NAME.level becomes content/levels/NAME.json.
//
//   level-compile [--check | --code] [SOURCE...]
//
// Without sources it takes every content/levels/src/*.level. --check writes nothing and fails
// when a checked-in template differs from what its source gives. --code writes nothing and
// prints each source's level code (the text a shared link carries), once it compiles.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tools/LevelMap.h"
#include "game/levelcode/LevelCode.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false, code = false;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--code") {
            code = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::printf("level-compile: unknown option %s\nusage: level-compile [--check | --code] [SOURCE...]\n", arg.c_str());
            return 2;
        } else {
            sources.emplace_back(arg);
        }
    }
    if (sources.empty()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator("content/levels/src", ec))
            if (entry.path().extension() == ".level") sources.push_back(entry.path());
        if (ec) {
            std::printf("level-compile: cannot list content/levels/src (run from the repository root)\n");
            return 2;
        }
        std::sort(sources.begin(), sources.end());
    }
    int faults = 0;
    for (const fs::path& source : sources) {
        std::string text;
        if (!ReadFile(source, text)) {
            std::printf("%s: cannot read\n", source.string().c_str());
            ++faults;
            continue;
        }
        nlohmann::ordered_json level;
        LevelMap::Error error;
        const std::string name = source.stem().string();
        if (!LevelMap::Compile(text, name, level, error)) {
            std::printf("%s: %s\n", source.string().c_str(), error.Text().c_str());
            ++faults;
            continue;
        }
        if (code) {
            std::string levelCode, codeError;
            if (!LevelCode::Encode(text, levelCode, codeError)) {
                std::printf("%s: %s\n", source.string().c_str(), codeError.c_str());
                ++faults;
            } else {
                std::printf("%s\n", levelCode.c_str());
            }
            continue;
        }
        const fs::path target = source.parent_path().parent_path() / (name + ".json");
        const std::string json = LevelMap::Dump(level);
        std::string current;
        const bool same = ReadFile(target, current) && current == json;
        if (check) {
            if (!same) {
                std::printf("%s is not what %s gives; run level-compile %s\n", target.string().c_str(),
                            source.string().c_str(), source.string().c_str());
                ++faults;
            }
            continue;
        }
        if (same) continue;
        std::ofstream out(target, std::ios::binary);
        out << json;
        if (!out) {
            std::printf("%s: cannot write\n", target.string().c_str());
            ++faults;
            continue;
        }
        std::printf("wrote %s\n", target.string().c_str());
    }
    if (check && faults == 0) std::printf("%zu level sources match their templates\n", sources.size());
    return faults == 0 ? 0 : 1;
}
