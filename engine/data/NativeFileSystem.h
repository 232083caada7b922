#pragma once
// The process's real file system (POSIX calls; emscripten's in-memory one on the web).
#include "engine/data/FileSystem.h"

namespace engine {

class NativeFileSystem : public FileSystem {
public:
    static NativeFileSystem& Instance();

    ReadResult Read(const std::string& path, std::string& contents, std::string& error) override;
    bool CreateDirectories(const std::string& dir, std::string& error) override;
    bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool SyncDirectory(const std::string& dir, std::string& error) override;
    bool Exists(const std::string& path) override;
    void Remove(const std::string& path) override;
};

}  // namespace engine
