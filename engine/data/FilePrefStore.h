#pragma once
// The desktop store: one JSON file, prefs.json, in the player's data folder. Save() takes an
// advisory lock on the folder, writes a temporary file of its own (a unique name, so two
// copies of the game never write the same one), syncs it, renames it over the old one and
// syncs the folder: a crash at any moment leaves either the old or the new file.
//
// Before writing it merges with what is in the file now (PrefMergeRules), so a second copy of
// the game on the same folder is never undone, and it never writes a file bigger than a start
// reads back (kMaxFileBytes): the last good file is kept instead.
//
// At start: a missing file means a fresh game. A file that is not a save at all is moved
// aside (prefs.json.corrupt-<UTC time>) with an error line, and play goes on from defaults.
// A file that exists but cannot be read (no permission, too big, not a regular file) is
// never written over: play goes on from defaults in memory, nothing is saved this run, and
// the player gets one notice.
#include <string>
#include <vector>

#include "engine/data/FileSystem.h"
#include "engine/data/PrefStore.h"

namespace engine {

class FilePrefStore : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    // No save of ours comes near this; a bigger file is not read.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // Loads `directory`/prefs.json if it exists. The folder is created at the first Save.
    explicit FilePrefStore(std::string directory, FileSystem& fs = DefaultFileSystem());

    // $XDG_DATA_HOME/tubula, else $HOME/.local/share/tubula, else ./tubula-data.
    static std::string DefaultDirectory();

    const std::string& directory() const { return directory_; }
    const std::string& path() const { return path_; }
    // Where a corrupt file found at start was moved; empty when none was.
    const std::string& setAsidePath() const { return setAsidePath_; }
    // True when the file could not be read at start, so this run writes nothing over it.
    bool readOnly() const { return readOnly_; }

protected:
    bool Persist() override;

private:
    static FileSystem& DefaultFileSystem();
    PrefValues LoadOrSetAside();

    FileSystem& fs_;
    std::string directory_;
    std::string path_;
    std::string setAsidePath_;
    bool readOnly_ = false;
    bool readOnlyLogged_ = false;
};

}  // namespace engine
