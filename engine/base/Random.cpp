/*
 * Holds four words of state that InitState fills from one seed and each NextUInt call shifts along
 * by one. Value and the Range overloads draw from that same sequence, so an added or dropped call
 * changes the results that follow.
 */
#include "engine/base/Random.h"

#include "engine/base/StaticState.h"

namespace engine {

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words as a linear congruential sequence.
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

// 23 bits fit a float exactly, so both 0 and 1 can come up.
float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without a draw, so the sequence stays where it was, and keeps the span below from
    // being zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    // Range(3, 7) has span 4; a draw of 10 gives 3 + 10 % 4 = 5.
    return minInclusive + static_cast<int>(NextUInt() % span);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

namespace {
// Tests start from the generator's first sequence.
const StaticStateReset kReset("Random", [] { Random::Shared() = Random(); });
}  // namespace

}  // namespace engine
