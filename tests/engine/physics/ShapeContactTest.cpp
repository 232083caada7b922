/*
 * Checks ContactShapes on pairs of boxes, spheres and capsules, from a table in which each row
 * gives two shapes and the contact expected between them. Every row runs through two tests: one
 * compares the contact and proves it by pushing the shapes apart, the other swaps the arguments
 * and expects the opposite normal. Rows where several normals are right leave the normal empty,
 * and the tests then skip the checks that depend on it.
 */
#include "engine/physics/ShapeContact.h"

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine {
namespace {

const glm::quat kIdentity{1, 0, 0, 0};
// A unit box turned this way points a corner along x and y, so it reaches sqrt(2), about 1.414,
// along those axes instead of 1.
const glm::quat kZ45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
const float kSqrt2 = 1.41421356f;
const float kS = 0.70710678f;

// The last argument holds half extents, so the box is 2 wide and two of them at the same height
// touch when their centres are 2 apart.
Shape UnitBoxAt(glm::vec3 c, glm::quat q = kIdentity) { return Shape::Box(c, q, {1, 1, 1}); }

struct ContactCase {
    // Also becomes the test's name suffix, so it must be unique in the table and hold only
    // characters that GoogleTest accepts in names.
    std::string name;
    Shape a, b;
    bool touching;
    std::optional<glm::vec3> normal;  // from b toward a; nullopt: several are right
    // Read only when touching is true. Zero is a real expectation for shapes that just meet, which
    // still count as touching.
    float depth = 0.0f;
    // Checked only where given. In the sphere and capsule rows that set it, it lies midway through
    // the overlap: SphereBoxFace overlaps from x 0.9 to 1 and expects 0.95.
    std::optional<glm::vec3> point{};
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
inline void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ShapeContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ShapeContactTest, ReportsNormalFromBTowardA) {
    const ContactCase& c = GetParam();
    ShapeContact contact;
    ASSERT_EQ(ContactShapes(c.a, c.b, contact), c.touching);
    // The contact's fields are examined only after a reported touch, so rows that are apart end
    // here.
    if (!c.touching) return;
    EXPECT_NEAR(glm::length(contact.normal), 1.0f, 1e-4f);
    if (c.normal) {
        EXPECT_TRUE(VecNear(contact.normal, *c.normal, 2e-3f));
    }
    EXPECT_NEAR(contact.depth, c.depth, 2e-3f);
    if (c.point) {
        EXPECT_TRUE(VecNear(contact.point, *c.point, 2e-3f));
    }
    // Pushing a out along the normal by the depth (plus a little) separates the pair.
    Shape moved = c.a;
    // For BoxBoxFace the depth is 0.2, so a moves 0.21 from x 1.8 to 2.01 and leaves a gap of
    // 0.01. A depth that is too small, or a normal pointing the wrong way, would leave the pair
    // touching.
    glm::vec3 push = contact.normal * (contact.depth + 0.01f);
    // The centre and both end points are moved together so that the push works for every kind of
    // shape in the table, whichever of these fields it is placed by.
    moved.center += push;
    moved.p0 += push;
    moved.p1 += push;
    ShapeContact after;
    EXPECT_FALSE(ContactShapes(moved, c.b, after));
}

TEST_P(ShapeContactTest, SwappedArgumentsFlipTheNormal) {
    const ContactCase& c = GetParam();
    ShapeContact ab, ba;
    ASSERT_EQ(ContactShapes(c.b, c.a, ba), c.touching);
    // Without a single right normal the two argument orders may settle on different ones, so there
    // is nothing to compare.
    if (!c.touching || !c.normal) return;
    ASSERT_TRUE(ContactShapes(c.a, c.b, ab));
    EXPECT_TRUE(VecNear(ba.normal, -ab.normal, 2e-3f));
    EXPECT_NEAR(ba.depth, ab.depth, 2e-3f);
}

// Depths are worked out from the geometry. In BoxBoxRotatedCornerIntoFace the corner is at 2.3 -
// 1.414 = 0.886 and the face at 1, giving 0.114. In SphereBoxCorner the centre is 0.707 from the
// edge, so a radius of 0.75 sinks in by 0.043. In SphereCentreInsideBox the centre is 0.2 behind
// the face, and that adds to the radius: 0.2 + 0.5 = 0.7. The JustApart rows leave gaps of about
// 0.01 or less, to catch a test that is too generous.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeContactTest,
    ::testing::Values(
        // box / box
        ContactCase{"BoxBoxFace", UnitBoxAt({1.8f, 0.2f, 0}), UnitBoxAt({0, 0, 0}), true, glm::vec3(1, 0, 0), 0.2f},
        ContactCase{"BoxBoxRotatedCornerIntoFace", UnitBoxAt({2.3f, 0, 0}, kZ45), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(1, 0, 0), 1.0f + kSqrt2 - 2.3f, glm::vec3(2.3f - kSqrt2, 0, 0)},
        ContactCase{"BoxBoxRotatedJustApart", UnitBoxAt({2.42f, 0, 0}, kZ45), UnitBoxAt({0, 0, 0}), false, {}},
        ContactCase{"BoxBoxTouchingAtEdge", UnitBoxAt({2, 2, 0}), UnitBoxAt({0, 0, 0}), true, std::nullopt, 0.0f,
                    glm::vec3(1, 1, 0)},
        ContactCase{"BoxBoxTouchingFace", UnitBoxAt({0, 0, -2}), UnitBoxAt({0, 0, 0}), true, glm::vec3(0, 0, -1),
                    0.0f},
        ContactCase{"BoxBoxJustApart", UnitBoxAt({2.01f, 0, 0}), UnitBoxAt({0, 0, 0}), false, {}},
        ContactCase{"BoxBoxDiagonalJustApart", UnitBoxAt({2.01f, 2.01f, 0}), UnitBoxAt({0, 0, 0}), false, {}},
        ContactCase{"BoxBoxSmallOnLargeFace", Shape::Box({3, 0, -1.45f}, kIdentity, {0.5f, 0.5f, 0.5f}),
                    Shape::Box({0, 0, 0}, kIdentity, {10, 10, 1}), true, glm::vec3(0, 0, -1), 0.05f},
        // sphere / box
        ContactCase{"SphereBoxFace", Shape::Sphere({1.5f, 0, 0}, 0.6f), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(1, 0, 0), 0.1f, glm::vec3(0.95f, 0, 0)},
        ContactCase{"BoxSphereFace", UnitBoxAt({0, 0, 0}), Shape::Sphere({1.5f, 0, 0}, 0.6f), true,
                    glm::vec3(-1, 0, 0), 0.1f},
        ContactCase{"SphereBoxCorner", Shape::Sphere({1.5f, 1.5f, 0}, 0.75f), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(kS, kS, 0), 0.75f - 0.5f * kSqrt2},
        ContactCase{"SphereCentreInsideBox", Shape::Sphere({0.8f, 0, 0}, 0.5f), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(1, 0, 0), 0.7f},
        ContactCase{"SphereBoxRotated", Shape::Sphere({0, 1.8f, 0}, 0.5f), UnitBoxAt({0, 0, 0}, kZ45), true,
                    std::nullopt, 0.5f - (1.8f - kSqrt2)},
        ContactCase{"SphereBoxTouching", Shape::Sphere({1.5f, 0, 0}, 0.5f), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(1, 0, 0), 0.0f},
        ContactCase{"SphereBoxJustApart", Shape::Sphere({1.51f, 0, 0}, 0.5f), UnitBoxAt({0, 0, 0}), false, {}},
        // sphere / sphere
        ContactCase{"SphereSphere", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({1.5f, 0, 0}, 1), true,
                    glm::vec3(-1, 0, 0), 0.5f, glm::vec3(0.75f, 0, 0)},
        ContactCase{"SphereSphereTouching", Shape::Sphere({0, 2, 0}, 1), Shape::Sphere({0, 0, 0}, 1), true,
                    glm::vec3(0, 1, 0), 0.0f},
        ContactCase{"SphereSphereJustApart", Shape::Sphere({0, 2.01f, 0}, 1), Shape::Sphere({0, 0, 0}, 1), false, {}},
        ContactCase{"SphereSphereSameCentre", Shape::Sphere({1, 1, 1}, 1), Shape::Sphere({1, 1, 1}, 0.5f), true,
                    std::nullopt, 1.5f},
        // capsule / box
        ContactCase{"CapsuleBoxSide", Shape::Capsule({1.3f, -1, 0}, {1.3f, 1, 0}, 0.5f), UnitBoxAt({0, 0, 0}), true,
                    glm::vec3(1, 0, 0), 0.2f},
        ContactCase{"CapsuleBoxAxisThroughBox", Shape::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.3f),
                    UnitBoxAt({0, 0, 0}), true, glm::vec3(0, 1, 0), 0.5f},
        ContactCase{"CapsuleBoxEndOnRotatedCorner", Shape::Capsule({0, 1.6f, 0}, {0, 3, 0}, 0.3f),
                    UnitBoxAt({0, 0, 0}, kZ45), true, glm::vec3(0, 1, 0), 0.3f - (1.6f - kSqrt2)},
        ContactCase{"CapsuleBoxTiltedOverEdge", Shape::Capsule({0.5f, 1.2f, 0}, {3, 3.7f, 0}, 0.3f),
                    UnitBoxAt({0, 0, 0}), true, glm::vec3(0, 1, 0), 0.1f},
        ContactCase{"CapsuleBoxJustApart", Shape::Capsule({1.51f, -1, 0}, {1.51f, 1, 0}, 0.5f), UnitBoxAt({0, 0, 0}),
                    false, {}},
        ContactCase{"CapsuleBoxPastCornerApart", Shape::Capsule({1.5f, 1.5f, 0}, {3, 3, 0}, 0.7f),
                    UnitBoxAt({0, 0, 0}), false, {}},
        // capsule / capsule and sphere / capsule
        ContactCase{"CapsuleCapsuleParallel", Shape::Capsule({0.8f, -1, 0}, {0.8f, 1, 0}, 0.5f),
                    Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), true, glm::vec3(1, 0, 0), 0.2f},
        ContactCase{"CapsuleCapsuleCrossed", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    Shape::Capsule({0, -2, 0.9f}, {0, 2, 0.9f}, 0.5f), true, glm::vec3(0, 0, -1), 0.1f,
                    glm::vec3(0, 0, 0.45f)},
        ContactCase{"CapsuleCapsuleJustApart", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    Shape::Capsule({0, -2, 1.01f}, {0, 2, 1.01f}, 0.5f), false, {}},
        ContactCase{"SphereCapsuleEnd", Shape::Sphere({0, 2, 0}, 0.5f), Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.7f),
                    true, glm::vec3(0, 1, 0), 0.2f},
        ContactCase{"SphereCapsuleJustApart", Shape::Sphere({1.21f, 0, 0}, 0.5f),
                    Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.7f), false, {}}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
