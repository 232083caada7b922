#pragma once
// Reads the game's analytics files (one JSON event a line, as JsonLinesAnalyticsSink writes
// them) from many installs and counts, per level, how players met it: starts, wins, restarts,
// skips, time to win, and where they stopped playing. Files are streamed line by line; a line
// that is not a whole event (a torn last line, text that is no JSON, an event without its
// name, time or level) is counted and skipped; an event written straight after a torn line,
// on the same line, is still read.
//
// A level is the event's "level_id": the count of distinct levels an install has started,
// which is the catalogue position while a player goes through the catalogue in order.
// An install is a folder: its analytics.jsonl and rotated analytics.N.jsonl files (the higher
// N the older) are read oldest first.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

class LevelFunnel {
public:
    // The placement of the game window's skip button, whose rewarded video skips a level.
    static constexpr const char* SkipPlacement = "game screen btn nextLevel";

    struct Level {
        int starts = 0;    // "level_started"
        int restarts = 0;  // "level_restart"
        int wins = 0;      // "level_completed"
        int skips = 0;     // a rewarded skip watched to its reward
        int stopped = 0;   // installs whose last level this was, neither won nor skipped
        // Seconds from an install's first start of the level to its win, restarts included.
        std::vector<double> winSeconds;
    };

    // Every analytics file under `path` (a file, or a folder searched through), grouped by
    // install. False, with `error`, when the path does not exist.
    bool AddPath(const std::string& path, std::string& error);
    // One install's lines, oldest first (the files of one install in order).
    void AddInstall(const std::vector<std::istream*>& streams);

    const std::map<int, Level>& levels() const { return _levels; }
    std::int64_t lines() const { return _lines; }
    std::int64_t badLines() const { return _badLines; }
    int installs() const { return _installs; }
    int files() const { return _files; }

    // The value below which `fraction` of the sorted values lie (linear between neighbours);
    // 0 for none.
    static double Quantile(std::vector<double> values, double fraction);
    // "2026-12-23T18:04:05.123Z" in seconds since 1970; false when it is not such a time.
    static bool ParseTime(const std::string& text, double& seconds);

private:
    struct Install {
        int level = 0;         // the level in play
        double firstStart = 0;  // its first start's time
        bool finished = false;  // won or skipped since
    };
    void Line(const std::string& line, Install& install);
    void Event(const std::string& text, Install& install);

    std::map<int, Level> _levels;
    std::int64_t _lines = 0, _badLines = 0;
    int _installs = 0, _files = 0;
};
