#pragma once
// Helpers for paths given as point lists.
#include <vector>

#include "engine/base/Math.h"

namespace engine::math {

// Points every `step` along the path from its first point, so segments laid along them all
// have the same length. Empty for an empty path or a step that is not positive.
std::vector<Vector3> ResampleEvenly(const std::vector<Vector3>& path, float step);

}  // namespace engine::math
