#pragma once
// Appends one JSON object per event to analytics.jsonl in a folder (the save folder). When
// the file would grow past maxBytes (1 MiB) it is moved to analytics.1.jsonl (replacing the
// older one) and a new file begins, so the two never hold more than about 2 MiB. A line goes
// in whole or not at all (a full disk leaves no half line). A folder that cannot be written
// gives one warning; events are then dropped and play goes on.
#include <cstdint>
#include <string>

#include "game/services/AnalyticsSink.h"

namespace Corvanta::Scripts::MyAnalytics {

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesAnalyticsSink(std::string directory, std::uintmax_t maxBytes = kDefaultMaxBytes);

    void Write(const AnalyticsEvent& event) override;

    std::string path() const;
    std::string rotatedPath() const;
    // False after a write failed (and was reported).
    bool healthy() const { return !failed_; }

private:
    bool Append(const std::string& line);
    static bool AppendWhole(const std::string& file, const std::string& line, std::string& error);
    void Fail(const std::string& why);

    std::string directory_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    bool opened_ = false;
    bool failed_ = false;
};

}  // namespace Corvanta::Scripts::MyAnalytics
