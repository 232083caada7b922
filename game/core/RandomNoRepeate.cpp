#include "game/core/RandomNoRepeate.h"

#include <algorithm>

#include "engine/base/Log.h"

void RandomNoRepeate::Init(int newCount) {
    count = newCount;
    iteration = 0;
    Reset();
}

void RandomNoRepeate::Reset() {
    available.clear();
    requestNum = 0;
    for (int i = 0; i < count; ++i) available.push_back(i);
    ++iteration;
    // The last value of the previous pass may not open the new one.
    if (count >= 2 && iteration >= 2) std::erase(available, last);
    engine::Log("Reset");
}

void RandomNoRepeate::CheckAvailableIds() {
    if (available.empty()) Reset();
}

int RandomNoRepeate::GetAvailable() {
    CheckAvailableIds();
    engine::Random& random = _random ? *_random : engine::Random::Shared();
    return GetAvailableAtId(random.Range(0, static_cast<int>(available.size())));
}

int RandomNoRepeate::GetAvailableAtId(int id) {
    if (id < 0 || id >= count) return -1;
    CheckAvailableIds();
    if (static_cast<int>(available.size()) <= id) Reset();
    // A fresh pass that holds back the previous value has count - 1 positions; the last
    // position then does not exist, and reading it would run off the list.
    if (static_cast<int>(available.size()) <= id) return -1;
    const int value = available[static_cast<std::size_t>(id)];
    available.erase(available.begin() + id);
    // The value held back at the pass start may be drawn later in this pass.
    if (requestNum == 0 && iteration >= 2 && count >= 2) available.push_back(last);
    ++requestNum;
    last = value;
    return value;
}
