#pragma once
// A synthetic busy level of a given collider count, the same for both engines: one floor,
// walls and pillars, tubes of box segments led by a kinematic sphere head, coin triggers
// and bridge decks, spread over a field that grows with the count.
#include <vector>

#include "engine/base/Math.h"

namespace bench {

enum class Kind { Box, Sphere, Capsule };

struct Piece {
    Kind kind = Kind::Box;
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 size{1.0f};  // box size; sphere: x = radius; capsule: x = radius, y = height (along Z)
    int layer = 0;
    bool trigger = false;
    bool body = false;  // kinematic rigid body (tube heads)
};

struct LevelLayout {
    std::vector<Piece> pieces;
    float halfWidth = 0.0f;  // the field spans [-halfWidth, halfWidth] in X and Y
    std::vector<int> heads;  // indices of the pieces with a body
};

LevelLayout MakeLevel(int colliderCount);

}  // namespace bench
