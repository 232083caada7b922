/*
 * Turns an analytics event into one compact line of JSON, with helpers to test a value for
 * emptiness, look up a property and stamp the current UTC time. The ordered JSON type keeps fields
 * in the order they are added, so each line begins with the time and session.
 */
#include "game/services/AnalyticsEvent.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace Corvanta::Scripts::MyAnalytics {

// Zero and false count as real values; only an unset value or an empty string is empty.
bool IsEmptyValue(const AnalyticsValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return true;
    if (const auto* s = std::get_if<std::string>(&value)) return s->empty();
    return false;
}

std::string AnalyticsEvent::ToJsonLine() const {
    // Starting from an object makes an event without properties write {} rather than null.
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) {
        // A value that is no int, bool or string becomes null, so its key still appears.
        if (const auto* i = std::get_if<int>(&value))
            props[key] = *i;
        else if (const auto* b = std::get_if<bool>(&value))
            props[key] = *b;
        else if (const auto* s = std::get_if<std::string>(&value))
            props[key] = *s;
        else
            props[key] = nullptr;
    }
    nlohmann::ordered_json line;
    line["time"] = time;
    line["session"] = session;
    line["event"] = name;
    line["properties"] = props;
    // Replace, never throw, on text that is not UTF-8: one odd level name must not lose the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AnalyticsValue AnalyticsEvent::Property(const std::string& key) const {
    for (const auto& [k, v] : properties)
        if (k == key) return v;
    return {};
}

std::string AnalyticsTimeNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1234567 ms gives 567.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace Corvanta::Scripts::MyAnalytics
