#pragma once
// Names the game uses in more than one place.
class Constants {
public:
    // Preference-store keys of the level counters.
    struct PlayerPrefsKeys {
        static constexpr const char* PLAYER_LEVEL = "Level";
        static constexpr const char* CURRENT_LEVEL_NUMBER = "CurrentLevelNumber";
        static constexpr const char* ALL_LEVELS_COMPLETED = "AllLevelsCompleted";
    };
};
