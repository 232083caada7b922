#pragma once
// The few file operations the store's durable flush is made of, behind an interface so tests
// can make any step fail (a full disk, a rename refused) and check what is left on disk.
// Each call returns false on failure and says why in `error`.
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    enum class ReadResult { Ok, Missing, Failed };

    virtual ~FileSystem() = default;
    virtual ReadResult Read(const std::string& path, std::string& contents, std::string& error) = 0;
    virtual bool CreateDirectories(const std::string& dir, std::string& error) = 0;
    // Creates or truncates `path`, writes all of `contents` and syncs it to the device.
    virtual bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Makes a rename inside `dir` durable.
    virtual bool SyncDirectory(const std::string& dir, std::string& error) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual void Remove(const std::string& path) = 0;
};

}  // namespace engine
