// The fitted camera, checked through the engine's own projection: every corner of the box
// (with its margin) lands inside the free band of the screen, the box fills the band along
// at least one axis, and it sits centred along both.
#include "engine/scene/CameraFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

struct Screen {
    int width, height;
};
struct Box {
    Vector3 min, max;
};
struct Framing {
    float tilt, clearTop, clearBottom;
};

// How the box lies on the screen, in the -1..1 units of each axis.
struct Placement {
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f, nearest = 1e30f;
};

Placement Project(const Camera& camera, const Box& box, float margin, const Screen& screen) {
    const Vector3 lo = box.min - Vector3(margin), hi = box.max + Vector3(margin);
    Placement p;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        Vector3 s = camera.WorldToScreenPoint(corner);
        float x = s.x / float(screen.width) * 2 - 1, y = s.y / float(screen.height) * 2 - 1;
        p.left = std::min(p.left, x);
        p.right = std::max(p.right, x);
        p.bottom = std::min(p.bottom, y);
        p.top = std::max(p.top, y);
        p.nearest = std::min(p.nearest, s.z);
    }
    return p;
}

class CameraFitTest : public ::testing::Test {
protected:
    Camera* Place(const CameraFit& fit, const Box& box, const Screen& screen) {
        Camera::SetScreenSize(screen.width, screen.height);
        camera->SetFieldOfView(fit.fieldOfView);
        Vector3 at = fit.Fit(box.min, box.max, camera->aspect());
        camera->transform()->SetPositionAndRotation(at, fit.rotation);
        return camera;
    }
    Engine engine;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
};

constexpr float kTolerance = 2e-3f;

}  // namespace

TEST_F(CameraFitTest, TheBoxFillsTheFreeBandCentredOnEveryScreenShape) {
    const Screen screens[] = {{1080, 1920}, {1920, 1080}, {1170, 2532}, {1536, 2048}, {1000, 1000}, {2560, 1080}};
    const Box boxes[] = {
        {{-4, -6, -1.25f}, {4, 6, 0.5f}},    // a portrait play field, walls standing towards -Z
        {{-9, -3, -1}, {9, 3, 0}},           // a wide one
        {{2, 5, -0.5f}, {3, 5.5f, 0.5f}},    // a small box away from the origin
    };
    const Framing framings[] = {{0, 0, 0}, {12, 0.1f, 0.1f}, {25, 0.15f, 0.05f}};
    for (const Screen& screen : screens)
        for (const Box& box : boxes)
            for (const Framing& framing : framings) {
                CameraFit fit;
                fit.rotation = CameraFit::Tilted(framing.tilt);
                fit.fieldOfView = 40;
                fit.margin = 0.5f;
                fit.clearTop = framing.clearTop;
                fit.clearBottom = framing.clearBottom;
                Placement p = Project(*Place(fit, box, screen), box, fit.margin, screen);
                const float top = 1 - 2 * framing.clearTop, bottom = -1 + 2 * framing.clearBottom;
                SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height << ", box from "
                                                  << box.min.x << "," << box.min.y << ", tilt " << framing.tilt);
                EXPECT_GE(p.left, -1 - kTolerance);
                EXPECT_LE(p.right, 1 + kTolerance);
                EXPECT_GE(p.bottom, bottom - kTolerance);
                EXPECT_LE(p.top, top + kTolerance);
                EXPECT_GT(p.nearest, fit.nearPlane);
                // As large as it can be: it touches the band's edges along one axis at least.
                const bool fillsWidth = p.left < -1 + kTolerance && p.right > 1 - kTolerance;
                const bool fillsHeight = p.bottom < bottom + kTolerance && p.top > top - kTolerance;
                EXPECT_TRUE(fillsWidth || fillsHeight) << p.left << " " << p.right << " " << p.bottom << " " << p.top;
                // Centred: as much room on either side, also along the axis it does not fill.
                EXPECT_NEAR(p.left + 1, 1 - p.right, kTolerance);
                EXPECT_NEAR(p.bottom - bottom, top - p.top, kTolerance);
            }
}

TEST_F(CameraFitTest, AWiderScreenNeverMovesTheCameraFurtherAway) {
    CameraFit fit;
    fit.rotation = CameraFit::Tilted(12);
    fit.fieldOfView = 40;
    fit.margin = 0.6f;
    const Box field{{-4, -6, -1.25f}, {4, 6, 0.5f}};
    float previous = 1e30f;
    for (float aspect : {0.4f, 0.5625f, 0.75f, 1.0f, 1.7778f, 2.4f}) {
        Vector3 at = fit.Fit(field.min, field.max, aspect);
        float distance = glm::dot(Vector3(0, 0, 0.5f) - at, fit.rotation * Vector3(0, 0, 1));
        EXPECT_LE(distance, previous + 1e-4f) << "aspect " << aspect;
        previous = distance;
    }
    // Once the height decides, the width no longer matters.
    EXPECT_NEAR(glm::length(fit.Fit(field.min, field.max, 2.0f) - fit.Fit(field.min, field.max, 3.0f)), 0, 1e-3f);
}

TEST_F(CameraFitTest, OddInputStillGivesAFiniteCameraInFrontOfTheBox) {
    struct Case {
        const char* what;
        Box box;
        float aspect;
        float clearTop;
    };
    const Case cases[] = {
        {"no aspect", {{-1, -1, 0}, {1, 1, 0}}, 0.0f, 0},
        {"not a number", {{-1, -1, 0}, {1, 1, 0}}, std::nanf(""), 0},
        {"inverted box", {{1, 1, 0}, {-1, -1, 0}}, 0.5f, 0},
        {"a point", {{3, 3, 3}, {3, 3, 3}}, 0.5f, 0},
        {"bands over the limit", {{-1, -1, 0}, {1, 1, 0}}, 0.5f, 0.9f},
    };
    for (const Case& c : cases) {
        CameraFit fit;
        fit.clearTop = c.clearTop;
        fit.clearBottom = c.clearTop;
        Vector3 at = fit.Fit(c.box.min, c.box.max, c.aspect);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << c.what;
        const float zNearest = std::min(c.box.min.z, c.box.max.z);
        EXPECT_LE(at.z, zNearest - fit.nearPlane + 1e-4f) << c.what;
    }
}

TEST(CameraFitBands, ReferencePixelsBecomeAShareOfTheScreenWithinTheLimit) {
    EXPECT_FLOAT_EQ(CameraFit::BandShare(192, 1.0f, 1920), 0.1f);
    EXPECT_FLOAT_EQ(CameraFit::BandShare(192, 0.5f, 960), 0.1f);  // the interface scales with the screen
    EXPECT_FLOAT_EQ(CameraFit::BandShare(192, 0.5625f, 1080), 0.1f);
    EXPECT_FLOAT_EQ(CameraFit::BandShare(5000, 1.0f, 1920), 0.4f);
    EXPECT_FLOAT_EQ(CameraFit::BandShare(-10, 1.0f, 1920), 0.0f);
    EXPECT_FLOAT_EQ(CameraFit::BandShare(100, 1.0f, 0), 0.0f);
}
