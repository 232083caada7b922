/*
 * Compares vectors by the length of their difference, so tol bounds the whole distance rather than
 * each component, and a NaN fails.
 */
#pragma once

#include <ostream>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

// Vector comparison with a readable failure message.
inline ::testing::AssertionResult VecNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
