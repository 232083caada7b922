#pragma once
// A small seedable generator (xorshift128) with the same results on every platform, so a
// seeded run replays exactly on desktop and in the browser.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 0x2545F491u) { InitState(seed); }
    void InitState(std::uint32_t seed);

    std::uint32_t NextUInt();
    float Value();                       // [0, 1]
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // min when the range is empty

    // The process-wide generator that game code uses when it has no generator of its own.
    static Random& Shared();

private:
    std::uint32_t x_, y_, z_, w_;
};

}  // namespace engine
