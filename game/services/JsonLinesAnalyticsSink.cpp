/*
 * Keeps events as lines of text in a file. Write builds the line and hands it to Append, which on
 * its first run creates the folder and picks up the size of a file left there, then tracks that
 * size itself. A disk error ends in Fail, whose flag makes later writes return at once.
 */
#include "game/services/JsonLinesAnalyticsSink.h"

#include <cstdio>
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
        // A missing file gives an error here, which simply means a size of 0.
        size_ = ec ? 0 : existing;
        opened_ = true;
    }
    // A line that would cross the cap starts a new file; a single line is never split.
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        // With a cap of 100, 90 bytes plus a 20-byte line moves the file; 80 plus 20 does not.
        fs::rename(path(), rotatedPath(), ec);
        if (ec) {
            Fail("cannot move " + path() + " aside (" + ec.message() + ")");
            return false;
        }
        size_ = 0;
    }
    std::FILE* file = std::fopen(path().c_str(), "ab");
    if (!file) {
        Fail("cannot open " + path() + " for writing");
        return false;
    }
    const bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered bytes may be written out only at the close, so its result counts as much as that of
    // fwrite.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        Fail("cannot write " + path());
        return false;
    }
    size_ += line.size();
    return true;
}

void JsonLinesAnalyticsSink::Fail(const std::string& why) {
    failed_ = true;
    engine::LogWarning("Analytics - events are not kept on this device: ", why);
}

}  // namespace Corvanta::Scripts::MyAnalytics
