#pragma once
// The hat box: the percent (0 to 100) filled towards one hat. Writing the value stores it
// clamped, raises Unlocked when it is 100 and then Changed; writing the value it already
// holds does nothing (the comparison comes before the clamp).
#include <string>

#include "engine/base/Event.h"

class Box {
public:
    engine::Event<> Unlocked;
    engine::Event<> Changed;

    Box(std::string hatName, int unlockedValue);

    const std::string& HatName() const { return _hatName; }
    int UnlockedValue() const { return _unlockedValue; }
    void SetUnlockedValue(int value);
    bool IsUnlocked() const { return _unlockedValue == 100; }

private:
    std::string _hatName;
    int _unlockedValue = 0;
};
