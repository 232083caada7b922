// Turns level sources (the short text form, see LevelMap.h) into the level templates the game
// loads: content/levels/src/NAME.level becomes content/levels/NAME.json.
//
//   level-compile [--check] [SOURCE...]
//
// Without sources it takes every content/levels/src/*.level. --check writes nothing and fails
// when a checked-in template differs from what its source gives.
//
// A template is written to a temporary file beside it, synced and renamed over the old one,
// so a full disk or a kill leaves the old template whole. Sources and templates are read only
// when they are regular files within a size bound (no /dev/zero, no named pipe).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/tools/LevelMap.h"
#include "engine/data/NativeFileSystem.h"

namespace fs = std::filesystem;

namespace {

// Far above any level source or template (they are a few kilobytes).
constexpr std::size_t kMaxSourceBytes = 1u << 20;
constexpr std::size_t kMaxTemplateBytes = 8u << 20;

using ReadResult = engine::FileSystem::ReadResult;

ReadResult ReadFile(const fs::path& path, std::size_t maxBytes, std::string& text, std::string& error) {
    return engine::NativeFileSystem::Instance().Read(path.string(), text, error, maxBytes);
}

// Through a temporary file and a rename: the old template stays whole whatever happens.
bool WriteFile(const fs::path& target, const std::string& text, std::string& error) {
    auto& files = engine::NativeFileSystem::Instance();
    const std::string temp = files.UniqueName(target.string() + ".tmp");
    if (files.WriteAndSync(temp, text, error) && files.Rename(temp, target.string(), error)) {
        const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
        std::string ignored;
        files.SyncDirectory(folder, ignored);
        return true;
    }
    files.Remove(temp);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::printf("level-compile: unknown option %s\nusage: level-compile [--check] [SOURCE...]\n", arg.c_str());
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
        std::string text, readError;
        if (ReadFile(source, kMaxSourceBytes, text, readError) != ReadResult::Ok) {
            std::printf("%s: cannot read%s%s\n", source.string().c_str(), readError.empty() ? "" : ": ",
                        readError.c_str());
            ++faults;
            continue;
        }
        nlohmann::ordered_json level;
        std::vector<LevelMap::Error> errors;
        const std::string name = source.stem().string();
        if (!LevelMap::Compile(text, name, level, errors)) {
            for (const LevelMap::Error& error : errors) std::printf("%s: %s\n", source.string().c_str(), error.Text().c_str());
            ++faults;
            continue;
        }
        const fs::path target = source.parent_path().parent_path() / (name + ".json");
        const std::string json = LevelMap::Dump(level);
        std::string current, ignored;
        const bool same = ReadFile(target, kMaxTemplateBytes, current, ignored) == ReadResult::Ok && current == json;
        if (check) {
            if (!same) {
                std::printf("%s is not what %s gives; run level-compile %s\n", target.string().c_str(),
                            source.string().c_str(), source.string().c_str());
                ++faults;
            }
            continue;
        }
        if (same) continue;
        std::string writeError;
        if (!WriteFile(target, json, writeError)) {
            std::printf("%s: cannot write (%s); the previous file is kept\n", target.string().c_str(), writeError.c_str());
            ++faults;
            continue;
        }
        std::printf("wrote %s\n", target.string().c_str());
    }
    if (check && faults == 0) std::printf("%zu level sources match their templates\n", sources.size());
    return faults == 0 ? 0 : 1;
}
