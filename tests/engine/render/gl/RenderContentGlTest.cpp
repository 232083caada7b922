// A look given by a prefab file reaches the screen where the camera says it is.
#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "tests/engine/render/RenderContentFixture.h"
#include "tests/engine/render/gl/GlRendererFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Joins the two fixtures so that a prefab written as JSON goes through loading, drawing and pixel
// reading in one test.
class RenderContentGlTest : public GlRendererTest, public RenderContentFixture {};

// The box is centred at (1.5, -1, 0) with size 2, so it spans x 0.5 to 2.5 and y -2 to 0, with its
// front face at z = -1. The Unlit material lets the pixels be compared with plain red although the
// test adds no light.
TEST_F(RenderContentGlTest, PrefabRedRoundedBoxCoversItsProjectedCentreOnly) {
    Write("prefabs/redbox.json", R"({"name": "RedBox",
        "transform": {"position": [1.5, -1, 0]},
        "components": [
            {"type": "MeshFilter", "mesh": {"shape": "roundedBox", "size": [2, 2, 2], "radius": 0.3}},
            {"type": "MeshRenderer", "castShadows": false, "materials": [{"shader": "Unlit", "color": "#ff0000"}]}]})");
    // A failed build stops the test here and shows the last log line, if there is one.
    ASSERT_NE(Build("prefabs/redbox.json"), nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    const Color background(0.2f, 0.6f, 0.3f, 1);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetBackgroundColor(background);
    Draw(*camera);

    // Inside the flat middle of the front face, and a box-width away on either side.
    const Vector3 probes[] = {{1.5f, -1, -1}, {1.0f, -0.5f, -1}, {2.0f, -1.5f, -1}};
    // With radius 0.3 the flat part of the face is x 0.8 to 2.2 and y -1.7 to -0.3, which holds
    // all three probes.
    for (const Vector3& p : probes) {
        Vector3 s = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), Color(1, 0, 0, 1))) << "at " << p.x << "," << p.y;
    }
    const Vector3 outside[] = {{-1.5f, -1, -1}, {1.5f, 2, -1}, {3.2f, -1, -1}, {1.5f, -4, -1}};
    // The first point, x = -1.5, would be red if the picture were mirrored left to right.
    for (const Vector3& p : outside) {
        Vector3 s = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), background)) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
