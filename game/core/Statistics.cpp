#include "game/core/Statistics.h"

#include "engine/data/PlayerPrefs.h"
#include "game/core/Constants.h"

namespace {

using Keys = Constants::PlayerPrefsKeys;

// Every counter write is made durable, together with whatever else is pending, by one flush
// at the end of the frame: the counters one completion advances land together or not at all.
void StoreAndFlush(const char* key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::SaveAtEndOfFrame();
}

}  // namespace

int Statistics::PlayerLevel() { return engine::PlayerPrefs::GetInt(Keys::PLAYER_LEVEL, 1); }
void Statistics::SetPlayerLevel(int value) { StoreAndFlush(Keys::PLAYER_LEVEL, value); }

int Statistics::CurrentLevelNumber() { return engine::PlayerPrefs::GetInt(Keys::CURRENT_LEVEL_NUMBER, 0); }
void Statistics::SetCurrentLevelNumber(int value) { StoreAndFlush(Keys::CURRENT_LEVEL_NUMBER, value); }

void Statistics::StartAtCatalogueIndex(int index) {
    SetCurrentLevelNumber(index);
    if (PlayerLevel() < index + 1) SetPlayerLevel(index + 1);
}

bool Statistics::AllLevelsCompleted() { return engine::PlayerPrefs::GetInt(Keys::ALL_LEVELS_COMPLETED, 0) == 1; }
void Statistics::SetAllLevelsCompleted(bool value) { StoreAndFlush(Keys::ALL_LEVELS_COMPLETED, value ? 1 : 0); }
