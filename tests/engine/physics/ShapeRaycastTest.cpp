/*
 * Checks RaycastShape against one box, sphere or capsule at a time, all centred on the origin,
 * from a table of rays. Each row states the entry distance and outward normal, or no distance when
 * the ray must miss. The test also checks the hit against the shape itself, by asking Contains on
 * either side of the reported point.
 */
#include "engine/physics/ShapeRaycast.h"

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine {
namespace {

const glm::quat kIdentity{1, 0, 0, 0};
const glm::quat kZ45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
const Shape kUnitBox = Shape::Box({0, 0, 0}, kIdentity, {1, 1, 1});
// Its corners lie on the x and y axes at 1.414, and its faces slant at 45 degrees.
const Shape kDiamond = Shape::Box({0, 0, 0}, kZ45, {1, 1, 1});
const Shape kUnitSphere = Shape::Sphere({0, 0, 0}, 1.0f);
// The end points are the centres of the round ends, so the capsule reaches y -1.5 to 1.5.
const Shape kUpCapsule = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);

struct RayCase {
    std::string name;
    Shape shape;
    glm::vec3 origin, direction;
    float maxDistance;
    std::optional<float> distance;  // nullopt: no hit expected
    glm::vec3 normal{0.0f};
};

inline void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class ShapeRaycastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycastTest, HitsAtEntryWithOutwardNormal) {
    const RayCase& c = GetParam();
    Ray ray(c.origin, c.direction);
    ShapeRayHit hit;
    bool got = RaycastShape(c.shape, ray, c.maxDistance, hit);
    ASSERT_EQ(got, c.distance.has_value());
    if (!got) return;
    EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
    // GetPoint works along the ray's normalised direction: with (-3, 0, 0) from x 5 the face at x
    // 1 is still 4 away.
    EXPECT_TRUE(VecNear(hit.point, ray.GetPoint(*c.distance)));
    EXPECT_TRUE(VecNear(hit.normal, c.normal));
    // The reported point lies on the surface.
    EXPECT_TRUE(c.shape.Contains(hit.point + hit.normal * -1e-3f));
    EXPECT_FALSE(c.shape.Contains(hit.point + hit.normal * 1e-3f));
}

const float kS = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRaycastTest,
    ::testing::Values(
        RayCase{"BoxFront", kUnitBox, {0, 0, -5}, {0, 0, 1}, 10, 4.0f, {0, 0, -1}},
        RayCase{"BoxFromSideUnnormalisedDirection", kUnitBox, {5, 0.5f, 0}, {-3, 0, 0}, 10, 4.0f, {1, 0, 0}},
        RayCase{"BoxRotatedFace", kDiamond, {-5, 0.3f, 0}, {1, 0, 0}, 10, 5.0f - (1.41421356f - 0.3f), {-kS, kS, 0}},
        RayCase{"BoxBeyondMaxDistance", kUnitBox, {0, 0, -5}, {0, 0, 1}, 3.99f, std::nullopt},
        RayCase{"BoxExactlyAtMaxDistance", kUnitBox, {0, 0, -5}, {0, 0, 1}, 4.0f, 4.0f, {0, 0, -1}},
        RayCase{"BoxPassesBeside", kUnitBox, {1.01f, 0, -5}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"BoxBehindOrigin", kUnitBox, {0, 0, 5}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"BoxStartInsideIsNoHit", kUnitBox, {0.2f, 0.3f, 0}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"BoxStartOnSurfaceInwards", kUnitBox, {0, 0, -1}, {0, 0, 1}, 10, 0.0f, {0, 0, -1}},
        RayCase{"BoxStartOnSurfaceOutwards", kUnitBox, {0, 0, 1}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"SphereFront", kUnitSphere, {0, 0, -5}, {0, 0, 1}, 10, 4.0f, {0, 0, -1}},
        RayCase{"SphereOffCentre", kUnitSphere, {0, 0.6f, -5}, {0, 0, 1}, 10, 4.2f, {0, 0.6f, -0.8f}},
        RayCase{"SphereStartInsideIsNoHit", kUnitSphere, {0, 0, 0.5f}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"SphereMiss", kUnitSphere, {0, 1.01f, -5}, {0, 0, 1}, 10, std::nullopt},
        RayCase{"CapsuleSide", kUpCapsule, {-5, 0.7f, 0}, {1, 0, 0}, 10, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleEndCapOnAxis", kUpCapsule, {0, 5, 0}, {0, -1, 0}, 10, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleEndCapOffAxis", kUpCapsule, {0.3f, 5, 0}, {0, -1, 0}, 10, 3.6f, {0.6f, 0.8f, 0}},
        RayCase{"CapsuleCapFromSide", kUpCapsule, {-5, 1.3f, 0}, {1, 0, 0}, 10, 5.0f - 0.4f, {-0.8f, 0.6f, 0}},
        RayCase{"CapsuleStartInsideIsNoHit", kUpCapsule, {0, 1.2f, 0}, {1, 0, 0}, 10, std::nullopt},
        RayCase{"CapsuleMissPastEnd", kUpCapsule, {-5, 1.51f, 0}, {1, 0, 0}, 10, std::nullopt}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
