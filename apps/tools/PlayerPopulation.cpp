#include "apps/tools/PlayerPopulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "apps/tools/DifficultyScore.h"
#include "apps/tools/LevelFunnel.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/JsonLinesAnalyticsSink.h"

namespace {

using Corvanta::Scripts::MyAnalytics::AnalyticsEvent;
using Corvanta::Scripts::MyAnalytics::JsonLinesAnalyticsSink;

// The first simulated launch: 2027-01-01 10:00 UTC.
constexpr double kFirstLaunch = 1798797600.0;
// A stuck player's chance to watch a video and skip, and how long it tries before it may.
constexpr double kSkipChance = 0.5;
constexpr double kStuckSeconds = 180.0;

std::string TimeText(double seconds) {
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((seconds - static_cast<double>(whole)) * 1000));
    return text;
}

}  // namespace

bool PlayerPopulation::Write(const std::vector<LevelDifficulty>& levels, int players, const std::string& directory,
                             std::string& error) const {
    for (int p = 0; p < players; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "player-%03d", p + 1);
        const std::string folder = (std::filesystem::path(directory) / name).string();
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder) / JsonLinesAnalyticsSink::kFileName, ec);
        JsonLinesAnalyticsSink sink(folder);
        std::mt19937 random(_seed * 7919u + static_cast<std::uint32_t>(p));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::lognormal_distribution<double> skillSpread(0.0, 0.4);
        // Above 1 slower than the simulated player, below faster; patience scales how much
        // waiting it takes before the player gives up on the game.
        const double skill = skillSpread(random);
        const double patience = 0.5 + unit(random);
        double clock = kFirstLaunch + 3600.0 * p;
        int session = 0;
        const auto send = [&](const std::string& event, std::vector<std::pair<std::string, Corvanta::Scripts::MyAnalytics::AnalyticsValue>> props = {}) {
            AnalyticsEvent e;
            e.time = TimeText(clock);
            e.session = session;
            e.name = event;
            e.properties = std::move(props);
            sink.Write(e);
        };
        const auto launch = [&] {
            ++session;
            if (session == 1) send("session_first");
            send("session_start", {{"session_count", session}, {"custom_id", std::string(name)}});
        };
        launch();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelDifficulty& level = levels[i];
            const int id = static_cast<int>(i) + 1;
            if (i > 0 && i % LevelsPerSession == 0) {
                clock += 3600.0 * (6 + 30 * unit(random));  // back later that day or the next
                launch();
            }
            const double luck = 0.6 + 0.8 * unit(random);
            const double seconds = std::max(3.0, level.playerSeconds * skill * luck);
            const int attempts = std::max(1, static_cast<int>(std::lround(level.attempts * std::sqrt(skill) * luck)));
            const bool stuck = !level.playerSolved || seconds > kStuckSeconds;
            // The longer a level drags on, the likelier the player leaves during it.
            const double leave = std::min(0.5, 0.005 + 0.05 * std::max(0.0, seconds / (60.0 * patience) - 0.5));
            const bool leaves = unit(random) < leave;
            const bool skips = !leaves && stuck && unit(random) < kSkipChance;
            const double until = leaves ? seconds * unit(random) : skips ? std::min(seconds, kStuckSeconds) : seconds;
            send("level_started", {{"level_id", id}});
            for (int a = 1; a < attempts; ++a) {
                const double at = seconds * a / attempts;
                if (at > until) break;
                const double previous = clock;
                clock = previous + at;
                send("level_restart", {{"level_id", id}});
                clock = previous;
            }
            clock += until;
            if (leaves) break;
            if (skips) {
                send("rewarded_started", {{"placement", std::string(LevelFunnel::SkipPlacement)}});
                clock += 30;
                send("rewarded_complete", {{"placement", std::string(LevelFunnel::SkipPlacement)}, {"got_reward", true}});
            } else {
                send("level_completed", {{"level_id", id}});
            }
            clock += BetweenLevels;
        }
        if (!sink.healthy()) {
            error = "cannot write " + sink.path();
            return false;
        }
    }
    return true;
}
