#pragma once
// The few file operations the store's durable flush is made of, behind an interface so tests
// can make any step fail (a full disk, a rename refused) and check what is left on disk.
// Each call returns false on failure and says why in `error`.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    enum class ReadResult { Ok, Missing, Failed };
    // Held while a writer works in a folder; released when destroyed.
    class Lock {
    public:
        virtual ~Lock() = default;
    };

    virtual ~FileSystem() = default;
    // Reads a regular file of at most maxBytes; anything else (a device, a folder, a bigger
    // file, a read error) is Failed.
    virtual ReadResult Read(const std::string& path, std::string& contents, std::string& error,
                            std::size_t maxBytes) = 0;
    virtual bool CreateDirectories(const std::string& dir, std::string& error) = 0;
    // Creates or truncates `path`, writes all of `contents` and syncs it to the device.
    virtual bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Makes a rename inside `dir` durable.
    virtual bool SyncDirectory(const std::string& dir, std::string& error) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual void Remove(const std::string& path) = 0;
    // An advisory lock on the folder, shared by every process that asks for it: waits up
    // to a few seconds for another holder, then fails. The base class has none to give and
    // returns an empty lock.
    virtual std::unique_ptr<Lock> LockDirectory(const std::string& dir, std::string& error);
    // A file name no other writer (in this process or another) is using: base + a suffix.
    virtual std::string UniqueName(const std::string& base);
    // The names of the entries of `dir` (empty when it cannot be read, and in the base class).
    virtual std::vector<std::string> List(const std::string& dir);
};

}  // namespace engine
