#pragma once
// The sound and vibration switches. True only when the stored integer is exactly 1 (absent
// reads as 1); writes update the store without flushing it.
class Settings {
public:
    static constexpr const char* SOUND = "Sound";
    static constexpr const char* VIBRATION = "Vibration";

    static bool SoundEnabled();
    static void SetSoundEnabled(bool value);
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool value);
};
