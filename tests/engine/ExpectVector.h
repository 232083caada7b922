#pragma once
// Component-wise vector comparison with a tolerance, for the engine's tests.
#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace engine::testing {
inline void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace engine::testing
