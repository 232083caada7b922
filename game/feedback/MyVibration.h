#pragma once
// The one gate for haptics: honours the player's vibration switch and hands the request to
// the VibrationHandler, which plays at most one vibration per frame.
#include "game/feedback/MyHapticTypes.h"

namespace Corvanta {

class MyVibration {
public:
    static void Haptic(MyHapticTypes hapticType);
};

}  // namespace Corvanta
