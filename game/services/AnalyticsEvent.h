#pragma once
// One product-analytics event as it leaves the game: when, in which launch, its name and
// its named properties. A property is an integer, a bool or a text; "empty" (no value) is
// what the callers' optional property may be.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Corvanta::Scripts::MyAnalytics {

using AnalyticsValue = std::variant<std::monostate, int, bool, std::string>;

// True for no value and for an empty text: such a property suppresses its event.
bool IsEmptyValue(const AnalyticsValue& value);

struct AnalyticsEvent {
    std::string time;  // UTC, "2026-12-23T18:04:05.123Z"
    int session = 0;   // the launch counter
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> properties;

    // One JSON object on one line, no line break inside:
    // {"time":"...","session":3,"event":"level_started","properties":{"level_id":4}}
    std::string ToJsonLine() const;
    // The property's value, or an empty one.
    AnalyticsValue Property(const std::string& key) const;
};

// The current UTC time in the event's format.
std::string AnalyticsTimeNow();

}  // namespace Corvanta::Scripts::MyAnalytics
