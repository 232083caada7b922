#pragma once
// Draws 0 .. count-1 in passes: each pass returns every value once in random order, and with
// two or more values no value is returned twice in a row, also across a pass boundary.
#include <vector>

#include "engine/base/Random.h"

class RandomNoRepeate {
public:
    RandomNoRepeate() = default;
    // Draws with `random` (not owned) instead of the shared generator.
    explicit RandomNoRepeate(engine::Random* random) : _random(random) {}

    void Init(int count);
    int GetAvailable();
    // Draws the value at position `id` of this pass's remaining values; -1 for an id outside
    // 0 .. count-1.
    int GetAvailableAtId(int id);
    void Reset();
    void CheckAvailableIds();

    const std::vector<int>& Available() const { return available; }
    int Count() const { return count; }
    int Last() const { return last; }
    int Iteration() const { return iteration; }
    int RequestNum() const { return requestNum; }

private:
    std::vector<int> available;
    int count = 0;
    int last = 0;
    int iteration = 0;
    int requestNum = 0;
    engine::Random* _random = nullptr;
};
