/*
 * Checks how a camera maps between pixels and the world, which camera counts as the main one, and
 * how a press on a pixel reaches the collider under it. Cameras are made with a tag and a position
 * on a portrait screen of 1080 by 1920. The press tests put boxes in front of the camera and read
 * both the returned collider and the logged callback.
 */
#include "engine/scene/Camera.h"

#include "tests/engine/physics/PhysicsSceneFixture.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine::testing_physics {
namespace {

class CameraTest : public PhysicsScene {
protected:
    // The screen size is static and outlives a test. One test below changes it to 800 by 600, so
    // it is set again before each.
    void SetUp() override { Camera::SetScreenSize(1080, 1920); }
    Camera* MakeCamera(const std::string& name, const Vector3& position, const std::string& tag = "MainCamera") {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, CentreRayLooksForwardAndEdgesSpanTheFieldOfView) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetFieldOfView(60);
    Ray centre = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_TRUE(VecNear(centre.direction, math::Forward));
    // The ray starts on the near plane and not at the camera itself, so the near distance is added
    // to z.
    EXPECT_TRUE(VecNear(centre.origin, {0, 0, -10 + cam->nearClipPlane()}));
    Ray top = cam->ScreenPointToRay({540, 1920, 0});
    EXPECT_NEAR(math::Angle(top.direction, math::Forward), 30.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0.0f);
    Ray right = cam->ScreenPointToRay({1080, 960, 0});
    EXPECT_GT(right.direction.x, 0.0f);
    // The 60 degrees are vertical, 30 to each side. The half width is narrower by the aspect:
    // atan(tan 30 * 1080 / 1920) is about 18 degrees.
    float expected = std::atan(std::tan(30.0f * math::Deg2Rad) * 1080.0f / 1920.0f) * math::Rad2Deg;
    EXPECT_NEAR(math::Angle(right.direction, math::Forward), expected, 1e-3f);
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    Camera* cam = MakeCamera("cam", {1, 2, -12});
    cam->transform()->SetRotation(math::Euler(10, -5, 0));
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 1}, {-4, 5, 6}};
    for (const Vector3& p : points) {
        // The returned z is the depth. It is positive in front of the camera, and
        // ScreenToWorldPoint needs it to find the same point again.
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_TRUE(VecNear(cam->ScreenToWorldPoint(s), p, 1e-3f));
        // The screen ray through the projection passes through the point.
        Ray r = cam->ScreenPointToRay(s);
        Vector3 toP = p - r.origin;
        EXPECT_TRUE(VecNear(r.direction, glm::normalize(toP), 1e-4f));
    }
    Camera::SetScreenSize(800, 600);
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
    Camera::SetScreenSize(0, -3);  // ignored
    EXPECT_EQ(Camera::pixelWidth(), 800);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("plain", {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera("tagged", {0, 0, 0});
    Camera* tagged2 = MakeCamera("tagged2", {0, 0, 0});
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera and one on an inactive object both drop out, so the choice moves to
    // tagged2 and then to the untagged camera.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged2);
    tagged2->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    Object::DestroyImmediate(plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, PressCallsOnMouseDownOnTheFirstColliderHit) {
    MakeCamera("cam", {0, 0, -10});
    // At z = -2 the zone is nearer to the camera at z = -10 than the segment behind it, so it
    // takes the press while triggers are hit.
    auto* zone = Box("zone", {0, 0, -2});
    zone->SetIsTrigger(true);
    auto* segment = Box("segment", {0, 0, 0});
    Box("other", {3, 0, 0});
    log.clear();
    EXPECT_EQ(world().SendMouseDown({540, 960}), zone);  // triggers receive presses too
    EXPECT_EQ(log, Lines{"zone MouseDown"});
    world().queriesHitTriggers = false;
    log.clear();
    EXPECT_EQ(world().SendMouseDown({540, 960}), segment);
    EXPECT_EQ(log, Lines{"segment MouseDown"});
    // Disabled components are not called; a press on nothing calls nothing.
    RecorderOf(segment)->SetEnabled(false);
    log.clear();
    // The hit collider is still returned although its recorder is disabled; only the callback is
    // left out.
    EXPECT_EQ(world().SendMouseDown({540, 960}), segment);
    EXPECT_EQ(world().SendMouseDown({5, 5}), nullptr);
    EXPECT_EQ(log, Lines{});
}

TEST_F(CameraTest, PressWithoutACameraDoesNothing) {
    Box("segment", {0, 0, 0});
    EXPECT_EQ(world().SendMouseDown({540, 960}), nullptr);
}

}  // namespace
}  // namespace engine::testing_physics
