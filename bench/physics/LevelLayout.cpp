/*
 * Builds the synthetic level from a fixed random seed, so a given count yields the same pieces for
 * each engine that loads it. The floor comes first, then the tubes with a head after each, and
 * loose pieces fill the rest of the count. All draws come from one generator, so adding or moving
 * a draw changes everything placed after it.
 */
#include "bench/physics/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

using engine::Vector3;

LevelLayout MakeLevel(int colliderCount) {
    LevelLayout level;
    // About 300 colliders on a 24 x 24 field, as a busy level; density stays the same.
    level.halfWidth = 12.0f * std::sqrt(static_cast<float>(colliderCount) / 300.0f);
    const float w = level.halfWidth;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-w, w), unit(0.0f, 1.0f);
    auto& p = level.pieces;

    p.push_back({Kind::Box, {0, 0, 1.5f}, {1, 0, 0, 0}, {2 * w + 4, 2 * w + 4, 1}, 9});  // floor at z = 1
    // At least one tube, so heads is never empty for the benchmarks that move heads[0].
    const int tubes = std::max(1, colliderCount / 50);
    const int segments = 40;
    // For 300 colliders: 6 tubes of 41 pieces and the floor leave 53. Below 42 this is zero or
    // less and no loose pieces are added.
    int remaining = colliderCount - 1 - tubes * (segments + 1);
    for (int t = 0; t < tubes; ++t) {
        Vector3 at(coord(rng), coord(rng), -0.25f);
        float heading = unit(rng) * 6.2831853f;
        for (int s = 0; s < segments; ++s) {
            // Turns by at most 0.15 radians per segment, so the tube winds gently.
            heading += (unit(rng) - 0.5f) * 0.3f;
            Vector3 dir(std::cos(heading), std::sin(heading), 0);
            at += dir * 0.5f;
            at.x = std::clamp(at.x, -w, w);
            at.y = std::clamp(at.y, -w, w);
            p.push_back({Kind::Box, at, engine::math::LookRotation({0, 0, 1}, dir), {0.5f, 0.5f, 0.5f}, 6});
        }
        // Taken before the push, so it is the index the head is about to get.
        level.heads.push_back(static_cast<int>(p.size()));
        p.push_back({Kind::Sphere, at + Vector3(0.5f, 0, 0), {1, 0, 0, 0}, {0.3f, 0, 0}, 6, false, true});
    }
    for (int i = 0; i < remaining; ++i) {
        float r = unit(rng);
        Vector3 at(coord(rng), coord(rng), 0.0f);
        // One draw picks the kind: 45% walls, 10% pillars, 30% coins, 10% decks and 5% zones.
        if (r < 0.45f) {  // wall
            float turn = unit(rng) < 0.5f ? 0.0f : 90.0f;
            p.push_back({Kind::Box, at, engine::math::Euler(0, 0, turn), {1 + 3 * unit(rng), 0.5f, 1.5f}, 7});
        } else if (r < 0.55f) {  // pillar
            p.push_back({Kind::Capsule, at, {1, 0, 0, 0}, {0.4f, 1.5f, 0}, 7});
        } else if (r < 0.85f) {  // coin
            p.push_back({Kind::Sphere, at + Vector3(0, 0, -0.25f), {1, 0, 0, 0}, {0.35f, 0, 0}, 8, true});
        } else if (r < 0.95f) {  // bridge deck
            p.push_back({Kind::Box, at + Vector3(0, 0, -0.2f), {1, 0, 0, 0}, {3, 1, 0.2f}, 10});
        } else {  // interaction zone trigger
            p.push_back({Kind::Box, at, {1, 0, 0, 0}, {2, 2, 1}, 11, true});
        }
    }
    return level;
}

}  // namespace bench
