#include "game/services/JsonLinesAnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace Corvanta::Scripts::MyAnalytics {

// A cap of 0 is replaced by the default.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string directory, std::uintmax_t maxBytes)
    : directory_(std::move(directory)), maxBytes_(maxBytes > 0 ? maxBytes : kDefaultMaxBytes) {}

std::string JsonLinesAnalyticsSink::path() const { return (fs::path(directory_) / kFileName).string(); }
std::string JsonLinesAnalyticsSink::rotatedPath() const { return (fs::path(directory_) / kRotatedFileName).string(); }

void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) {
    if (failed_) return;
    Append(event.ToJsonLine() + "\n");
}

bool JsonLinesAnalyticsSink::Append(const std::string& line) {
    std::error_code ec;
    if (!opened_) {
        fs::create_directories(directory_, ec);
        if (ec) {
            Fail("cannot create the folder " + directory_ + " (" + ec.message() + ")");
            return false;
        }
        const auto existing = fs::file_size(path(), ec);
        size_ = ec ? 0 : existing;
        opened_ = true;
    }
    // A line that would cross the cap starts a new file; a single line is never split.
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        fs::rename(path(), rotatedPath(), ec);
        if (ec) {
            Fail("cannot move " + path() + " aside (" + ec.message() + ")");
            return false;
        }
        size_ = 0;
    }
    std::string error;
    if (!AppendWhole(path(), line, error)) {
        Fail("cannot write " + path() + " (" + error + ")");
        return false;
    }
    size_ += line.size();
    return true;
}

// A line is added whole or not at all: a write cut short (a full disk, a file-size limit) is
// cut back off, so the file never ends in half a line that the next one would be glued to.
// A file that already ends in one (a crash mid-write) gets a line break first.
bool JsonLinesAnalyticsSink::AppendWhole(const std::string& file, const std::string& line, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    off_t before = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    std::string text;
    if (before > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n') text = "\n";
    }
    text += line;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool whole = written == text.size();
    if (!whole && written > 0 && ::ftruncate(fd, before) != 0)
        error += std::string("; the cut-off line could not be removed: ") + std::strerror(errno);
    const bool closed = ::close(fd) == 0;
    if (whole && !closed) error = std::strerror(errno);
    return whole && closed;
}

void JsonLinesAnalyticsSink::Fail(const std::string& why) {
    failed_ = true;
    engine::LogWarning("Analytics - events are not kept on this device: ", why);
}

}  // namespace Corvanta::Scripts::MyAnalytics
