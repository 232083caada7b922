#pragma once
// The process's real file system (POSIX calls; emscripten's in-memory one on the web).
#include "engine/data/FileSystem.h"

namespace engine {

class NativeFileSystem : public FileSystem {
public:
    static NativeFileSystem& Instance();

    ReadResult Read(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes) override;
    bool CreateDirectories(const std::string& dir, std::string& error) override;
    bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool SyncDirectory(const std::string& dir, std::string& error) override;
    bool Exists(const std::string& path) override;
    void Remove(const std::string& path) override;
    // flock on the folder itself, so locking leaves no file behind.
    std::unique_ptr<Lock> LockDirectory(const std::string& dir, std::string& error) override;
    // base-<process id>-<count>-<clock>.
    std::string UniqueName(const std::string& base) override;
    std::vector<std::string> List(const std::string& dir) override;
};

}  // namespace engine
