/*
 * Carries out the file system interface with direct POSIX calls and std::filesystem. Failures come
 * back as a return value plus an error text, and std::error_code keeps the library calls from
 * throwing file system errors. The pieces combine into a durable replace: take LockDirectory,
 * write a file named by UniqueName with WriteAndSync, Rename it over the target, then
 * SyncDirectory. Each call opens and closes its own descriptor, except that a lock keeps the
 * folder's descriptor until it is destroyed.
 */
#include "engine/data/NativeFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// Reads errno, so it must run before close() or another call can overwrite it. The constant false
// lets a caller fail in one return statement.
bool Fail(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

#ifndef __EMSCRIPTEN__
// Owns the descriptor: destroying the object ends the lock. The explicit unlock releases it even
// if a forked child still holds a duplicate, which close() alone would not.
class FolderLock : public FileSystem::Lock {
public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() override {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

private:
    int fd_;
};
#endif

}  // namespace

NativeFileSystem& NativeFileSystem::Instance() {
    static NativeFileSystem fs;
    return fs;
}

FileSystem::ReadResult NativeFileSystem::Read(const std::string& path, std::string& contents, std::string& error,
                                              std::size_t maxBytes) {
    // Non-blocking, so a named pipe in the file's place cannot stall the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary answer, so `error` stays untouched.
        if (errno == ENOENT) return ReadResult::Missing;
        Fail(error, "cannot open " + path);
        return ReadResult::Failed;
    }
    // Asking the open descriptor, not the path, means the checks apply to the very file that is
    // read, even if the path is renamed meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Fail(error, "cannot read " + path);
        ::close(fd);
        return ReadResult::Failed;
    }
    // Opening a folder for reading succeeds, so folders are turned away here along with pipes and
    // devices. No call failed, so the message carries no errno text.
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = path + " is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                " allowed";
        ::close(fd);
        return ReadResult::Failed;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Nothing was transferred in these cases, so the same read is tried again.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            Fail(error, "cannot read " + path);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // It may grow while we read: the limit holds for what we take, not only for the start.
        if (text.size() > maxBytes) {
            error = path + " grew past the " + std::to_string(maxBytes) + " bytes allowed";
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    // Assigned only on success; after Missing or Failed the caller's string is as it was.
    contents = std::move(text);
    return ReadResult::Ok;
}

// A folder that already exists counts as success.
bool NativeFileSystem::CreateDirectories(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

// O_TRUNC empties an existing file before the first new byte arrives, so a crash midway loses the
// old contents. Writing under another name and renaming avoids that.
bool NativeFileSystem::WriteAndSync(const std::string& path, std::string_view contents, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + path);
    const char* p = contents.data();
    std::size_t left = contents.size();
    // write() may take only part: of 10 bytes it may accept 4, leaving p 4 further on and 6 to go.
    // Zero progress counts as failure, so the loop cannot spin forever.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(error, "cannot write " + path);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        Fail(error, "cannot sync " + path);
        ::close(fd);
        return false;
    }
    // Some file systems report a delayed write error only here, so the result of close() counts
    // too.
    if (::close(fd) != 0) return Fail(error, "cannot close " + path);
    return true;
}

// An existing `to` is replaced in one step: a reader sees the old file or the new one.
bool NativeFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot rename " + from + " to " + to);
    return true;
}

// Syncing a file does not cover its folder entry; a rename is sure to outlast a power cut only
// after this.
bool NativeFileSystem::SyncDirectory(const std::string& dir, std::string& error) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open folder " + dir);
    bool ok = ::fsync(fd) == 0;
    if (!ok) Fail(error, "cannot sync folder " + dir);
    ::close(fd);
    return ok;
}

// An error while looking, such as a folder that may not be searched, also gives false.
bool NativeFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void NativeFileSystem::Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

std::unique_ptr<FileSystem::Lock> NativeFileSystem::LockDirectory(const std::string& dir, std::string& error) {
#ifdef __EMSCRIPTEN__
    return FileSystem::LockDirectory(dir, error);
#else
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open folder " + dir);
        return nullptr;
    }
    // Another copy of the game holds it only for one write; a holder that hangs must not
    // hang us too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A plain LOCK_EX would wait without limit, so the lock is polled every 2 ms. Only "held by
    // another" and an interrupted call are retried; other errors fail at once.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
            Fail(error, "cannot lock folder " + dir);
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::make_unique<FolderLock>(fd);
#endif
}

// The process id separates running processes, the counter separates calls and threads within one,
// and the clock helps when a process id is reused.
std::string NativeFileSystem::UniqueName(const std::string& base) {
    static std::atomic<unsigned> counter{0};
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    return base + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + std::to_string(clock);
}

// Gives bare names, subfolders included, in no particular order. An error ends the walk and
// returns the names gathered so far.
std::vector<std::string> NativeFileSystem::List(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

}  // namespace engine
