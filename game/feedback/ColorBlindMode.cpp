#include "game/feedback/ColorBlindMode.h"

#include "engine/data/PlayerPrefs.h"

bool ColorBlindMode::Enabled() { return engine::PlayerPrefs::GetInt(COLOR_BLIND_SYMBOLS, 0) == 1; }

void ColorBlindMode::SetEnabled(bool value) {
    engine::PlayerPrefs::SetInt(COLOR_BLIND_SYMBOLS, value ? 1 : 0);
    Changed().Raise(value);
}

// Subscribers hold Subscriptions that end with them, so the event needs no reset.
engine::Event<bool>& ColorBlindMode::Changed() {
    static engine::Event<bool> changed;
    return changed;
}
