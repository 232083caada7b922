#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ToyScene.h"
#include "tests/engine/render/gl/GlRendererFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;
using engine::gl::GlRenderer;
using engine::gl::OffscreenContext;
using namespace rendertest;

namespace {

struct BoxCase {
    const char* name;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 boxPosition;
    Vector3 boxSize;
};

class RedBoxTest : public GlRendererTest, public ::testing::WithParamInterface<BoxCase> {};

// The box covers every pixel well inside the rectangle the camera projects its corners to,
// and none well outside it: the image and the camera's own world-to-screen agree on where
// things are, including left/right and up/down.
TEST_P(RedBoxTest, CoversExactlyThePixelsTheCameraMapsItTo) {
    const BoxCase& c = GetParam();
    const Color background(0.2f, 0.6f, 0.3f, 1);
    Camera* camera = MakeCamera(c.cameraPosition, math::Euler(c.cameraEuler), background);
    auto red = std::make_shared<Material>("Unlit", Color(1, 0, 0, 1));
    toyscene::AddMesh("Box", MeshFactory::RoundedBox(c.boxSize, 0), red, c.boxPosition);
    Draw(*camera);

    Vector2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = c.boxPosition + c.boxSize * 0.5f * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vector3 s = camera->WorldToScreenPoint(corner);
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
    }
    // An axis-aligned box seen straight on projects to its silhouette's bounding rectangle;
    // the cases keep the box facing the camera so the rectangle is the silhouette.
    int inside = 0, outside = 0;
    for (int y = 2; y < H; y += 6)
        for (int x = 2; x < W; x += 6) {
            Color p = Pixel(x, y);
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            bool wellInside = px > lo.x + 2 && px < hi.x - 2 && py > lo.y + 2 && py < hi.y - 2;
            bool wellOutside = px < lo.x - 2 || px > hi.x + 2 || py < lo.y - 2 || py > hi.y + 2;
            if (wellInside) {
                ++inside;
                EXPECT_TRUE(Near(p, Color(1, 0, 0, 1))) << "pixel " << x << "," << y << " should be red";
            } else if (wellOutside) {
                ++outside;
                EXPECT_TRUE(Near(p, background)) << "pixel " << x << "," << y << " should be background";
            }
            if (HasFailure()) return;
        }
    EXPECT_GT(inside, 20);
    EXPECT_GT(outside, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RedBoxTest,
    ::testing::Values(BoxCase{"Centred", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
                      BoxCase{"RightAndUp", {0, 0, -10}, {0, 0, 0}, {1.5f, 2.0f, 0}, {1, 1.5f, 1}},
                      BoxCase{"LeftAndDown", {0, 0, -8}, {0, 0, 0}, {-1.2f, -2.5f, 1}, {1.5f, 0.8f, 0.5f}},
                      BoxCase{"CameraMovedAside", {3, 1, -12}, {0, 0, 0}, {2, 0, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, LitBoxIsShadedButKeepsItsHue) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0, 0, 0, 1});
    toyscene::AddMesh("Box", MeshFactory::RoundedBox({3, 3, 3}, 0.5f), std::make_shared<Material>("Lit", Color(1, 0, 0, 1)),
                      {0, 0, 0});
    Draw(*camera);
    Color centre = Pixel(W / 2, H / 2);
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_GT(centre.r, centre.g + 0.25f);
    EXPECT_GT(centre.r, centre.b + 0.25f);
}

TEST_F(GlRendererTest, ThreeHundredObjectsDrawInAFewDozenCalls) {
    Camera* camera = MakeCamera({0, 0, -30}, math::Identity, {1, 1, 1, 1});
    const MeshPtr meshes[3] = {MeshFactory::RoundedBox({0.8f, 0.8f, 0.8f}, 0.2f), MeshFactory::Sphere(0.4f),
                               MeshFactory::Coin(0.4f)};
    std::vector<MaterialPtr> colours;
    for (int i = 0; i < 5; ++i) colours.push_back(std::make_shared<Material>("Lit", Color(0.2f * i, 0.5f, 1 - 0.2f * i, 1)));
    for (int i = 0; i < 300; ++i)
        toyscene::AddMesh("Thing", meshes[i % 3], colours[i % 5], {float(i % 20) - 10, float(i / 20) - 7, 0});
    Draw(*camera);
    EXPECT_EQ(renderer_->lastFrame().stats.visible, 300);
    // Three meshes, one draw each (colour travels per instance), plus the shadow passes.
    EXPECT_LE(renderer_->stats().drawCalls, 6);
    EXPECT_EQ(renderer_->stats().instances, 300);
}

// The blob under a floating coin darkens the ground; without shadows the same pixel is as
// bright as the ground elsewhere.
TEST_F(GlRendererTest, BlobShadowDarkensTheGroundUnderAFloatingObject) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {1, 1, 1, 1});
    auto ground = toyscene::AddMesh("Ground", MeshFactory::RoundedBox({20, 20, 1}, 0), std::make_shared<Material>("Unlit", Color(0.8f, 0.9f, 0.85f, 1)),
                                    {0, 0, 0.5f});
    ground->GetComponent<MeshRenderer>()->SetCastShadows(false);
    // A small ball floating above the ground: its blob lies around the ball's foot, a
    // little down-light and larger than the ball, so some of it shows beside the ball.
    toyscene::AddMesh("Ball", MeshFactory::Sphere(0.3f), std::make_shared<Material>("Unlit", Color(1, 0, 0, 1)), {2, 1, -1.5f});
    RenderWorld& world = engine_.GetSystem<RenderWorld>();
    Vector3 foot = camera->WorldToScreenPoint({2.0f, 0.7f, 0});  // on the ground, not hidden by the ball
    Vector3 far = camera->WorldToScreenPoint({-3, -3, 0});

    Draw(*camera);
    Color shadowed = Pixel(int(foot.x), int(foot.y));
    Color open = Pixel(int(far.x), int(far.y));
    world.settings().shadows = false;
    Draw(*camera);
    Color unshadowed = Pixel(int(foot.x), int(foot.y));

    EXPECT_TRUE(Near(open, Color(0.8f, 0.9f, 0.85f, 1)));
    EXPECT_TRUE(Near(unshadowed, open));
    EXPECT_LT(shadowed.g, open.g - 0.05f);
}

TEST_F(GlRendererTest, TransparentDrawsBlendBackToFront) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0, 0, 0, 1});
    auto quad = MeshFactory::Quad({4, 4});
    // Added near first so that only sorting can put the far one underneath.
    toyscene::AddMesh("Near", quad, std::make_shared<Material>("Unlit/Transparent", Color(0, 0, 1, 0.5f)), {0, 0, -1});
    toyscene::AddMesh("Far", quad, std::make_shared<Material>("Unlit/Transparent", Color(1, 0, 0, 1)), {0, 0, 1});
    Draw(*camera);
    // Far red drawn first, then half-transparent blue over it.
    EXPECT_TRUE(Near(Pixel(W / 2, H / 2), Color(0.5f, 0, 0.5f, 1), 0.04f));
}

// A segment whose head bone is moved away stretches to it: pixels near the moved head are
// covered, which they are not when the bones rest.
TEST_F(GlRendererTest, SkinnedSegmentStretchesWithItsHeadBone) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0, 0, 0, 1});
    GameObject* seg = GameObject::Create("Segment");
    Transform* bones[3];
    for (int k = 0; k < 3; ++k) {
        bones[k] = GameObject::Create("Bone", seg->transform())->transform();
        bones[k]->SetPosition({0, 0.25f * k, 0});
    }
    auto* r = seg->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(MeshFactory::TubeSegment(0.3f, 0.5f));
    r->SetBones({bones[0], bones[1], bones[2]});
    r->SetSharedMaterial(std::make_shared<Material>("Unlit", Color(0, 1, 0, 1)));
    Vector3 probe = camera->WorldToScreenPoint({0, 2.5f, 0});

    Draw(*camera);
    EXPECT_TRUE(Near(Pixel(int(probe.x), int(probe.y)), Color(0, 0, 0, 1)));
    bones[1]->SetPosition({0, 1.25f, 0});
    bones[2]->SetPosition({0, 2.5f, 0});
    Draw(*camera);
    EXPECT_TRUE(Near(Pixel(int(probe.x), int(probe.y)), Color(0, 1, 0, 1)));
}

TEST_F(GlRendererTest, CanvasDrawsRoundedPanelsAndTextOnTop) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0, 0, 0, 1});
    Draw(*camera);
    context_->Bind();
    auto font = Font::Load();
    ASSERT_NE(font, nullptr);
    auto& canvas = renderer_->canvas();
    canvas.Begin(W, H);
    canvas.DrawRoundedRect({20, 20, 200, 100}, 40, Color(1, 1, 1, 1));
    Vector2 size = font->MeasureText("LEVEL 3", 40);
    canvas.DrawText(*font, "LEVEL 3", {20, 300}, 40, Color(1, 1, 0, 1), 3, Color(0, 0, 1, 1));
    canvas.End();
    context_->ResolveForRead();
    // Canvas y runs down from the top; reads run up from the bottom.
    auto at = [&](float x, float yDown) { return Pixel(int(x), H - 1 - int(yDown)); };
    EXPECT_TRUE(Near(at(120, 70), Color(1, 1, 1, 1)));   // panel centre
    EXPECT_TRUE(Near(at(22, 22), Color(0, 0, 0, 1)));    // cut-off corner
    EXPECT_TRUE(Near(at(120, 22), Color(1, 1, 1, 1)));   // straight top edge
    int yellow = 0, blue = 0, strayed = 0;
    for (int y = 280; y < 360; ++y)
        for (int x = 0; x < W; ++x) {
            Color p = at(float(x), float(y));
            bool inBox = x >= 14 && x <= 26 + size.x && y >= 294 && y <= 306 + size.y;
            if (p.r > 0.8f && p.g > 0.8f && p.b < 0.2f) ++yellow;
            if (p.b > 0.8f && p.r < 0.2f) ++blue;
            if (!inBox && (p.r + p.g + p.b) > 0.1f) ++strayed;
        }
    EXPECT_GT(yellow, 300);
    EXPECT_GT(blue, 100);  // the outline
    EXPECT_EQ(strayed, 0);
    EXPECT_LE(canvas.drawCalls(), 2);
}

// A page checks its shaders only when the first frame needs them: that frame, scene and
// interface, looks as it does with the shaders checked at start-up.
TEST_F(GlRendererTest, ShadersCheckedAtTheFirstFrameDrawTheSameFrame) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0.2f, 0.6f, 0.3f, 1});
    toyscene::AddMesh("Box", MeshFactory::RoundedBox({3, 3, 3}, 0.5f), std::make_shared<Material>("Lit", Color(1, 0, 0, 1)),
                      {0, 0, 0});
    const auto frame = [&](GlRenderer& renderer) {
        context_->Bind();
        renderer.Resize(W, H);
        renderer.Render(engine_.GetSystem<RenderWorld>(), *camera);
        renderer.canvas().Begin(W, H);
        renderer.canvas().DrawRoundedRect({20, 20, 100, 60}, 10, Color(1, 1, 1, 1));
        renderer.canvas().End();
        context_->ResolveForRead();
        return std::vector<Color>{Pixel(W / 2, H / 2), Pixel(70, H - 1 - 50), Pixel(5, 5)};
    };
    const std::vector<Color> checkedAtOnce = frame(*renderer_);
    GlRenderer deferred;
    LogCapture capture;
    ASSERT_TRUE(deferred.Init(GlRenderer::DriverChecks::AtFirstDraw));
    const std::vector<Color> checkedLater = frame(deferred);
    for (std::size_t i = 0; i < checkedAtOnce.size(); ++i) EXPECT_TRUE(Near(checkedLater[i], checkedAtOnce[i])) << i;
    EXPECT_TRUE(Near(checkedLater[1], Color(1, 1, 1, 1)));  // the panel is there in both
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// A program whose shader does not compile says so, by name and stage, when it is first asked
// about and not before; it then stays unusable without saying it again.
TEST_F(GlRendererTest, AShaderThatDoesNotCompileIsReportedWhenFirstAskedAbout) {
    context_->Bind();
    LogCapture capture;
    engine::gl::ShaderProgram broken;
    broken.Start("Broken", engine::gl::shaders::CanvasVertex, "#version 300 es\nthis is not a shader");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(broken.Ready());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text.rfind("Shader 'Broken' (fragment) does not compile: ", 0), 0u) << capture.Lines()[0].text;
    EXPECT_FALSE(broken.Ready());
    EXPECT_EQ(broken.Location("uScreen"), -1);
    broken.Use();
    GLint bound = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(capture.Lines().size(), 1u);
    // Started again with sources that compile, the same program works.
    broken.Start("Mended", engine::gl::shaders::CanvasVertex, engine::gl::shaders::CanvasFragment);
    EXPECT_TRUE(broken.Ready());
    EXPECT_NE(broken.Location("uScreen"), -1);
}

TEST_F(GlRendererTest, ScreenshotIsTopRowFirstAndReportsBadPaths) {
    Camera* camera = MakeCamera({0, 0, -10}, math::Identity, {0, 0, 0, 1});
    Draw(*camera);
    context_->Bind();
    auto& canvas = renderer_->canvas();
    canvas.Begin(W, H);
    canvas.DrawQuad({0, 0, float(W), H / 2.0f}, Color(1, 0, 0, 1));  // top half
    canvas.End();
    std::string path = ::testing::TempDir() + "/tubula-shot.png";
    ASSERT_TRUE(context_->Screenshot(path));
    auto image = Texture2D::Load(path);
    ASSERT_FALSE(image->isFallback());
    ASSERT_EQ(image->width(), W);
    ASSERT_EQ(image->height(), H);
    // Texture rows count from the bottom, so the top of the picture is the last row.
    EXPECT_TRUE(Near(image->GetPixel(5, H - 5), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(image->GetPixel(5, 5), Color(0, 0, 0, 1)));
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(context_->Screenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.Contains("cannot write '/nonexistent-dir/x.png'"));
}

// The toy scene in the game's look; writes TUBULA_RENDER_SHOT (or a temporary file) so the
// picture can be looked at.
TEST_F(GlRendererTest, ToySceneShowsGoldCoinAndShadedTubes) {
    const int w = 1080, h = 1920;
    Resize(w, h);
    toyscene::ToyScene scene = toyscene::Build();
    Draw(*scene.camera);
    const char* env = std::getenv("TUBULA_RENDER_SHOT");
    std::string path = env ? env : ::testing::TempDir() + "/tubula-toy.png";
    EXPECT_TRUE(context_->Screenshot(path));
    context_->ResolveForRead();

    Vector3 coin = scene.camera->WorldToScreenPoint(scene.coin->transform()->position());
    Color gold = Pixel(int(coin.x), int(coin.y));
    EXPECT_GT(gold.r, 0.7f);
    EXPECT_GT(gold.g, 0.45f);
    EXPECT_LT(gold.b, gold.g - 0.25f);
    // Everything on screen: culling kept all objects.
    EXPECT_EQ(renderer_->lastFrame().stats.culled, 0);
    EXPECT_GT(renderer_->lastFrame().stats.transparentBatches, 0);  // the confetti
    // Each tube's segments share a mesh and a material state, so a tube is one instanced
    // draw skinned in the vertex shader; nothing is skinned on the CPU.
    EXPECT_EQ(renderer_->lastFrame().stats.gpuSkinnedBatches, 2);
    EXPECT_EQ(renderer_->lastFrame().stats.skinnedBatches, 0);
    EXPECT_EQ(renderer_->lastFrame().stats.skinnedVertices, 0);
    Resize(W, H);
}

// The vertex shader must deform the tubes exactly as the CPU reference does: the same toy
// scene drawn both ways differs only by rounding.
TEST_F(GlRendererTest, GpuSkinnedTubesMatchTheCpuSkinnedReference) {
    toyscene::ToyScene scene = toyscene::Build();
    auto capture = [&] {
        Draw(*scene.camera);
        std::vector<unsigned char> pixels(std::size_t(W) * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    renderer_->SetSkinningOnGpu(false);
    const std::vector<unsigned char> cpu = capture();
    EXPECT_GT(renderer_->lastFrame().stats.skinnedVertices, 0);
    renderer_->SetSkinningOnGpu(true);
    const std::vector<unsigned char> gpu = capture();
    EXPECT_GT(renderer_->lastFrame().stats.gpuSkinnedInstances, 0);

    int differing = 0, worst = 0, tubePixels = 0;
    for (std::size_t i = 0; i < cpu.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(cpu[i + c]) - int(gpu[i + c])));
        worst = std::max(worst, d);
        differing += d > 6;
    }
    // Some pixels of the tubes must be there at all, or the comparison proves nothing.
    Vector3 onTube = scene.camera->WorldToScreenPoint(scene.tubeSegments[3]->transform()->position());
    std::size_t at = (std::size_t(onTube.y) * W + std::size_t(onTube.x)) * 4;
    tubePixels = std::abs(int(gpu[at]) - int(gpu[at + 1])) + std::abs(int(gpu[at + 1]) - int(gpu[at + 2]));
    EXPECT_GT(tubePixels, 40) << "the probe should see a saturated tube colour";
    // Edges may flip a pixel where a triangle's coverage rounds the other way.
    EXPECT_LT(differing, W * H / 500) << "worst channel difference " << worst;
    renderer_->SetSkinningOnGpu(true);
}

}  // namespace
