#include "engine/data/FilePrefStore.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/UtcStamp.h"
#include "engine/data/NativeFileSystem.h"

namespace engine {
namespace {

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// A free name for the corrupt copy; a second corruption within the same second gets a suffix.
std::string SetAsideName(FileSystem& fs, const std::string& path) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string name = base;
    for (int n = 2; fs.Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

FileSystem& FilePrefStore::DefaultFileSystem() { return NativeFileSystem::Instance(); }

FilePrefStore::FilePrefStore(std::string directory, FileSystem& fs)
    : fs_(fs), directory_(std::move(directory)), path_(Join(directory_, kFileName)) {
    SetLoaded(LoadOrSetAside(fs_, path_, setAsidePath_));
}

std::string FilePrefStore::DefaultDirectory() {
    // Only absolute XDG paths count, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, "tubula");
    if (const char* home = std::getenv("HOME"); home && home[0]) return Join(home, ".local/share/tubula");
    return "tubula-data";
}

PrefValues FilePrefStore::LoadOrSetAside(FileSystem& fs, const std::string& path, std::string& setAside) {
    std::string text, error;
    switch (fs.Read(path, text, error)) {
        case FileSystem::ReadResult::Missing:
            return {};
        case FileSystem::ReadResult::Failed:
            LogError("PlayerPrefs: cannot read ", path, " (", error, "); starting from defaults");
            return {};
        case FileSystem::ReadResult::Ok:
            break;
    }
    std::string reason;
    if (auto values = PrefValues::Parse(text, reason)) return std::move(*values);

    std::string aside = SetAsideName(fs, path);
    std::string renameError;
    if (fs.Rename(path, aside, renameError)) {
        setAside = aside;
        LogError("PlayerPrefs: ", path, " is corrupt (", reason, "); moved it to ", aside,
                 " and starting from defaults");
    } else {
        LogError("PlayerPrefs: ", path, " is corrupt (", reason, ") and could not be moved aside (", renameError,
                 "); starting from defaults, the next save replaces it");
    }
    return {};
}

bool FilePrefStore::Persist(const PrefValues& values) {
    const std::string temp = path_ + ".tmp";
    std::string error;
    bool ok = fs_.CreateDirectories(directory_.empty() ? "." : directory_, error) &&
              fs_.WriteAndSync(temp, values.ToText(), error) && fs_.Rename(temp, path_, error);
    if (!ok) {
        fs_.Remove(temp);
        LogError("PlayerPrefs: could not save ", path_, " (", error, "); the previous file is kept");
        return false;
    }
    // The new file is in place; without the folder sync a power cut could still bring back
    // the old one, which is a state we allow, so this only warns.
    if (!fs_.SyncDirectory(directory_.empty() ? "." : directory_, error))
        LogWarning("PlayerPrefs: saved ", path_, " but ", error);
    return true;
}

}  // namespace engine
