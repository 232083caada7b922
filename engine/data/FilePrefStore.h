#pragma once
// The desktop store: one JSON file, prefs.json, in the player's data folder. Save() writes a
// temporary file beside it, syncs it, renames it over the old one and syncs the folder, so a
// crash at any moment leaves either the old or the new file. A file that cannot be read as a
// store at start is moved aside (prefs.json.corrupt-<UTC time>) with an error line, and play
// goes on from defaults.
#include <string>

#include "engine/data/FileSystem.h"
#include "engine/data/PrefStore.h"

namespace engine {

class FilePrefStore : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads `directory`/prefs.json if it exists. The folder is created at the first Save.
    explicit FilePrefStore(std::string directory, FileSystem& fs = DefaultFileSystem());

    // $XDG_DATA_HOME/tubula, else $HOME/.local/share/tubula, else ./tubula-data.
    static std::string DefaultDirectory();

    const std::string& directory() const { return directory_; }
    const std::string& path() const { return path_; }
    // Where a corrupt file found at start was moved; empty when none was.
    const std::string& setAsidePath() const { return setAsidePath_; }

protected:
    bool Persist(const PrefValues& values) override;

private:
    static FileSystem& DefaultFileSystem();
    static PrefValues LoadOrSetAside(FileSystem& fs, const std::string& path, std::string& setAside);

    FileSystem& fs_;
    std::string directory_;
    std::string path_;
    std::string setAsidePath_;
};

}  // namespace engine
