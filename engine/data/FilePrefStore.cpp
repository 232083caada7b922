#include "engine/data/FilePrefStore.h"

#include <cstdlib>
#include <optional>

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
    SetLoaded(LoadOrSetAside());
}

std::string FilePrefStore::DefaultDirectory() {
    // Only absolute XDG paths count, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, "tubula");
    if (const char* home = std::getenv("HOME"); home && home[0]) return Join(home, ".local/share/tubula");
    return "tubula-data";
}

PrefValues FilePrefStore::LoadOrSetAside() {
    std::string text, error;
    switch (fs_.Read(path_, text, error, kMaxFileBytes)) {
        case FileSystem::ReadResult::Missing:
            return {};
        case FileSystem::ReadResult::Failed:
            // Treating it as absent would let the next save replace the player's progress.
            readOnly_ = true;
            LogError("PlayerPrefs: cannot read ", path_, " (", error,
                     "); playing on from defaults and saving nothing over it this run");
            Notify(kUnreadableNotice);
            SetFailing();
            return {};
        case FileSystem::ReadResult::Ok:
            break;
    }
    std::string reason;
    std::vector<std::string> problems;
    if (auto values = PrefValues::Parse(text, reason, &problems)) {
        for (const auto& p : problems) LogWarning("PlayerPrefs: ", path_, ": ", p);
        return std::move(*values);
    }

    std::string aside = SetAsideName(fs_, path_);
    std::string renameError;
    if (fs_.Rename(path_, aside, renameError)) {
        setAsidePath_ = aside;
        LogError("PlayerPrefs: ", path_, " is corrupt (", reason, "); moved it to ", aside,
                 " and starting from defaults");
    } else {
        LogError("PlayerPrefs: ", path_, " is corrupt (", reason, ") and could not be moved aside (", renameError,
                 "); starting from defaults, the next save replaces it");
    }
    return {};
}

bool FilePrefStore::Persist() {
    if (readOnly_) {
        if (!readOnlyLogged_)
            LogError("PlayerPrefs: not saving: ", path_, " could not be read at start and is kept as it is");
        readOnlyLogged_ = true;
        return false;
    }
    const std::string folder = directory_.empty() ? "." : directory_;
    std::string error;
    if (!fs_.CreateDirectories(folder, error)) {
        LogError("PlayerPrefs: could not save ", path_, " (", error, "); the previous file is kept");
        return false;
    }
    // One writer at a time in the folder: the read for the merge and the rename belong together.
    auto lock = fs_.LockDirectory(folder, error);
    if (!lock) {
        LogError("PlayerPrefs: could not save ", path_, " (", error, "); the previous file is kept");
        return false;
    }
    // Every writer holds the lock while its temporary file exists, so one found now was left
    // by a copy that died mid-save.
    const std::string tempPrefix = std::string(kFileName) + ".tmp";
    for (const auto& name : fs_.List(folder))
        if (name.rfind(tempPrefix, 0) == 0) fs_.Remove(Join(directory_, name));
    std::string stored, ignored;
    std::optional<PrefValues> current;
    if (fs_.Read(path_, stored, error, kMaxFileBytes) == FileSystem::ReadResult::Ok)
        current = PrefValues::Parse(stored, ignored);
    const std::string text = Merged(current ? &*current : nullptr).ToText();
    if (!FitsReadBound(text.size(), kMaxFileBytes, path_)) return false;
    error.clear();
    const std::string temp = fs_.UniqueName(path_ + ".tmp");
    bool ok = fs_.WriteAndSync(temp, text, error) && fs_.Rename(temp, path_, error);
    if (!ok) {
        fs_.Remove(temp);
        LogError("PlayerPrefs: could not save ", path_, " (", error, "); the previous file is kept");
        return false;
    }
    // The new file is in place; without the folder sync a power cut could still bring back
    // the old one, which is a state we allow, so this only warns.
    if (!fs_.SyncDirectory(folder, error)) LogWarning("PlayerPrefs: saved ", path_, " but ", error);
    return true;
}

}  // namespace engine
