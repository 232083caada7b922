#pragma once
// Analytics files of many simulated players going through the catalogue, in the game's own
// format (written by the game's JsonLinesAnalyticsSink), so the level funnel can be looked at
// before any real player has played. Each player is a folder with its analytics.jsonl; how
// long a level takes, how often it is restarted and whether it is solved come from the
// simulated player's result on that level, spread by the player's own skill and luck; a
// player may skip a level it is stuck on (a rewarded video) and stops playing sooner the
// longer levels take. Seeded: the same seed writes the same files.
#include <cstdint>
#include <string>
#include <vector>

struct LevelDifficulty;

class PlayerPopulation {
public:
    // Seconds between two levels (the victory window), and levels played per session.
    static constexpr double BetweenLevels = 6.0;
    static constexpr int LevelsPerSession = 8;

    explicit PlayerPopulation(std::uint32_t seed = 1) : _seed(seed) {}

    // Writes `players` folders player-NNN under `directory`; false, with `error`, when one
    // cannot be written.
    bool Write(const std::vector<LevelDifficulty>& levels, int players, const std::string& directory, std::string& error) const;

private:
    std::uint32_t _seed;
};
