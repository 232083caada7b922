#pragma once
// The colour-blind switch: a symbol per tube colour on every tube head and exit ring, so that
// tubes and exits pair up without telling red from green. Off unless the stored integer is
// exactly 1; like the other switches, writes update the store without flushing it.
#include "engine/base/Event.h"

class ColorBlindMode {
public:
    static constexpr const char* COLOR_BLIND_SYMBOLS = "ColorBlindSymbols";

    static bool Enabled();
    // Stores the switch and raises Changed with the new value.
    static void SetEnabled(bool value);

    static engine::Event<bool>& Changed();
};
