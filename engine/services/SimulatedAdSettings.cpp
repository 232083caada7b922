#include "engine/services/SimulatedAdSettings.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/base/StaticState.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"

namespace engine::services {

namespace {

std::string& Overrides() {
    static std::string text;
    return text;
}
void ResetOverrides() { Overrides().clear(); }
const StaticStateReset kReset("SimulatedAdSettings", &ResetOverrides);

struct Key {
    const char* name;
    float SimulatedAdSettings::*field;
    float max;  // 1 for chances
};
const Key kKeys[] = {
    {"fill", &SimulatedAdSettings::fill, 1},
    {"latency", &SimulatedAdSettings::latency, 3600},
    {"fail-load", &SimulatedAdSettings::failLoad, 1},
    {"fail-show", &SimulatedAdSettings::failShow, 1},
    {"close-after", &SimulatedAdSettings::interstitialClose, 600},
    {"video", &SimulatedAdSettings::video, 600},
    {"skip-after", &SimulatedAdSettings::videoClose, 600},
    {"banner", &SimulatedAdSettings::bannerFill, 1},
    {"lost-close", &SimulatedAdSettings::lostClose, 1},
    {"duplicate-close", &SimulatedAdSettings::duplicateClose, 1},
    {"late-reward", &SimulatedAdSettings::lateReward, 1},
};

bool ParseFloat(std::string_view text, float& out) {
    // from_chars for floats is missing from some standard libraries we build with.
    std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

void SimulatedAdSettings::Reflect(FieldVisitor& v) {
    v.Field("fill", fill);
    v.Field("latency", latency);
    v.Field("failLoad", failLoad);
    v.Field("failShow", failShow);
    v.Field("interstitialClose", interstitialClose);
    v.Field("video", video);
    v.Field("videoClose", videoClose);
    v.Field("bannerFill", bannerFill);
    v.Field("lostClose", lostClose);
    v.Field("duplicateClose", duplicateClose);
    v.Field("lateReward", lateReward);
    v.Field("seed", seed);
}

bool SimulatedAdSettings::ApplyOverrides(const std::string& text, std::string& error) {
    SimulatedAdSettings result = *this;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (item.empty()) continue;
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = "ad setting \"" + std::string(item) + "\" needs key=value";
            return false;
        }
        const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "seed") {
            int seedValue = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seedValue);
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                error = "ad setting seed needs a whole number (got \"" + std::string(value) + "\")";
                return false;
            }
            result.seed = seedValue;
            continue;
        }
        const Key* found = nullptr;
        for (const Key& k : kKeys)
            if (key == k.name) found = &k;
        if (!found) {
            error = "unknown ad setting \"" + std::string(key) + "\"";
            return false;
        }
        float number = 0;
        if (!ParseFloat(value, number) || number < 0 || number > found->max) {
            error = "ad setting " + std::string(key) + " needs a number from 0 to " +
                    (found->max == 1 ? std::string("1") : std::to_string(static_cast<int>(found->max))) + " (got \"" +
                    std::string(value) + "\")";
            return false;
        }
        result.*(found->field) = number;
    }
    // Only the fields: the asset's own path and type stay as they were.
    for (const Key& k : kKeys) this->*(k.field) = result.*(k.field);
    seed = result.seed;
    return true;
}

void SimulatedAdSettings::SetLaunchOverrides(std::string text) { Overrides() = std::move(text); }
const std::string& SimulatedAdSettings::LaunchOverrides() { return Overrides(); }

TUBULA_REGISTER_ASSET(SimulatedAdSettings)

}  // namespace engine::services
