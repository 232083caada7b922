/*
 * Pins the conventions of the math helpers with small worked cases: rotation order, the sign of
 * angles, rounding of halves, clamping, and what zero vectors give. Seeded random ranges and even
 * resampling of a path are checked here too. Vectors are compared through ExpectVec, and rotations
 * mostly by the angle between them.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

#include "tests/engine/ExpectVector.h"

#include "engine/base/Polyline.h"
#include "engine/base/Random.h"

using namespace engine;
using namespace engine::math;

using engine::testing::ExpectVec;

TEST(Math, EulerRotatesAboutTheWorldAxesInZxyOrder) {
    struct Case { Vector3 euler; Vector3 input; Vector3 expected; };
    const Case cases[] = {
        {{0, 0, 90}, Right, Up},
        {{0, 90, 0}, Forward, Right},
        {{90, 0, 0}, Forward, Down},
        // Z is applied first, then X, then Y: (0,0,90) takes right to up, X=90 takes up to forward,
        // Y=90 takes forward to right.
        {{90, 90, 90}, Right, Right},
        {{0, 90, 90}, Right, Up},
    };
    for (const auto& c : cases) ExpectVec(Euler(c.euler) * c.input, c.expected);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 0, 0}, {45, 135, 300}, {350, 5, 179}, {0, 270, 0}};
    for (const auto& e : cases) {
        Quaternion q = Euler(e);
        // Different angle triples can describe the same rotation, so the rotations are compared
        // and not the numbers: 350 coming back as -10 would still pass.
        Quaternion back = Euler(EulerAngles(q));
        EXPECT_LT(Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(EulerAngles(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAndZeroGivesIdentity) {
    EXPECT_EQ(LookRotation(Zero), Identity);
    ExpectVec(LookRotation(Right) * Forward, Right);
    ExpectVec(LookRotation(Vector3(0, 1, 1), Up) * Forward, Normalized(Vector3(0, 1, 1)));
    // Up parallel to forward still gives a rotation that looks forward.
    ExpectVec(LookRotation(Up, Up) * Forward, Up);
}

TEST(Math, RotateTowardsNeverOvershoots) {
    Quaternion from = Identity, to = Euler(0, 0, 90);
    EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30.0f, 1e-3f);
    EXPECT_EQ(RotateTowards(from, to, 200), to);
    // The turn is 90 degrees in all, so a step of 80 must leave 10.
    EXPECT_NEAR(Angle(RotateTowards(from, to, 80.0f), to), 10.0f, 1e-2f);
    EXPECT_EQ(RotateTowards(from, to, 90.0f), to);
}

TEST(Math, SignedAngleFollowsTheAxis) {
    EXPECT_NEAR(SignedAngle(Right, Up, Forward), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Up, Right, Forward), -90.0f, 1e-4f);
    // Reversing the axis flips the sign for the same pair of vectors.
    EXPECT_NEAR(SignedAngle(Right, Up, Back), -90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Right, Left), 180.0f, 1e-3f);
    EXPECT_EQ(Angle(Zero, Up), 0.0f);
}

TEST(Math, RoundingHalvesGoToEven) {
    struct Case { float v; int expected; };
    // Rounding halves upward would give 1 for 0.5 and 3 for 2.5; both must go to the even
    // neighbour, 0 and 2.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.v), c.expected) << c.v;
}

TEST(Math, VectorHelpers) {
    ExpectVec(ProjectOnPlane({1, 2, 3}, Forward), {1, 2, 0});
    ExpectVec(MoveTowards(Zero, {10, 0, 0}, 3), {3, 0, 0});
    ExpectVec(MoveTowards(Zero, {1, 0, 0}, 3), {1, 0, 0});
    // The length is 5, so clamping to 1 divides by 5: 3/5 and 4/5.
    ExpectVec(ClampMagnitude(Vector3(3, 4, 0), 1), {0.6f, 0.8f, 0});
    ExpectVec(Normalized(Zero), Zero);
    // The short way from 350 to 10 crosses 360, which makes it +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Random, SameSeedGivesTheSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        int va = a.Range(0, 7);
        EXPECT_EQ(va, b.Range(0, 7));
        if (va != c.Range(0, 7)) differs = true;
        EXPECT_GE(va, 0);
        EXPECT_LT(va, 7);
        float f = a.Range(-1.0f, 1.0f);
        // The values are dropped, but b must draw as often as a, or the next integers would come
        // from different places in the sequence.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // The integer range leaves out its upper bound, yet an empty range returns its start.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Math, ResampleEvenlyWalksThePathAtEqualSteps) {
    // An L of length 2 + 1, stepped by 0.75: points 0, 0.75, 1.5, then round the corner.
    auto points = ResampleEvenly({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 0.75f);
    // The path is 3 long, which is four steps of 0.75 and so five points. The point at 2.25 lies
    // 0.25 up the second leg.
    ASSERT_EQ(points.size(), 5u);
    ExpectVec(points[1], {0.75f, 0, 0});
    ExpectVec(points[3], {2, 0.25f, 0});
    ExpectVec(points[4], {2, 1, 0});
    EXPECT_TRUE(ResampleEvenly({}, 1).empty());
    // A step of zero would never advance along the path, so it gives no points.
    EXPECT_TRUE(ResampleEvenly({{0, 0, 0}, {1, 0, 0}}, 0).empty());
}
