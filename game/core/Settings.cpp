/*
 * Keeps each switch as one integer preference: writes store 1 or 0, and a stored 2 would read as
 * off.
 */
#include "game/core/Settings.h"

#include "engine/data/PlayerPrefs.h"

bool Settings::SoundEnabled() { return engine::PlayerPrefs::GetInt(SOUND, 1) == 1; }
void Settings::SetSoundEnabled(bool value) { engine::PlayerPrefs::SetInt(SOUND, value ? 1 : 0); }

bool Settings::VibrationEnabled() { return engine::PlayerPrefs::GetInt(VIBRATION, 1) == 1; }
void Settings::SetVibrationEnabled(bool value) { engine::PlayerPrefs::SetInt(VIBRATION, value ? 1 : 0); }
