#include "game/economy/Box.h"

#include <algorithm>

Box::Box(std::string hatName, int unlockedValue) : _hatName(std::move(hatName)) { SetUnlockedValue(unlockedValue); }

void Box::SetUnlockedValue(int value) {
    if (value == _unlockedValue) return;
    _unlockedValue = std::clamp(value, 0, 100);
    // Unlocked first: whoever starts the fill animation on Changed already knows the box is full.
    if (_unlockedValue == 100) Unlocked.Raise();
    Changed.Raise();
}
