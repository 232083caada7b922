// A second camera's picture shown in an interface rectangle: the stand it looks at appears
// inside the rectangle in its material's colour, the main camera leaves that layer out, and
// a disabled camera's picture is neither drawn nor shown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/CameraPictures.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/render/gl/GlRendererFixture.h"
#include "tests/engine/render/gl/ToyScene.h"

using namespace engine;
using namespace engine::ui;
using namespace rendertest;

namespace {

// Both the layer's number and its bit position in the culling masks: 1u << 12 selects this layer
// alone, the complement all others. It has to stay below 32.
constexpr int kStandLayer = 12;
// The two backgrounds are much further apart than Near's tolerance of 0.03, so a pixel shows which
// camera painted it.
const Color kMainBackground(0.2f, 0.6f, 0.3f, 1);
const Color kStandBackground(0.9f, 0.85f, 0.98f, 1);

// Sets up two cameras, one model and a canvas whose RawImage is tied to the stand camera. Tests
// change the material or the camera, call DrawFrame, then look up the picture's rectangle in the
// draw list and sample pixels around it.
class CameraPicturesTest : public GlRendererTest {
protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        main_ = MakeCamera({0, 0, -10}, math::Identity, kMainBackground);
        main_->gameObject()->SetTag("MainCamera");
        main_->SetCullingMask(~(1u << kStandLayer));
        // The stand sits right in front of the main camera too: only its layer hides it.
        stand_ = MakeCamera({0, 0, -6}, math::Identity, kStandBackground);
        stand_->SetCullingMask(1u << kStandLayer);
        material_ = std::make_shared<Material>("Unlit", Color(1, 1, 1, 1));
        GameObject* model = toyscene::AddMesh("Model", MeshFactory::RoundedBox({2, 2, 2}, 0), material_, {0, 0, 0});
        model->SetLayer(kStandLayer);

        auto* canvasRt = RectTransform::Create("Canvas");
        canvasRt->gameObject()->AddComponent<CanvasScaler>();
        canvasRt->gameObject()->AddComponent<Canvas>();
        auto* rt = RectTransform::Create("Preview", canvasRt->transform());
        // Both anchors are one point three quarters up the canvas, which keeps the picture above
        // the mid-screen spots where the main camera's view is sampled.
        rt->SetAnchors({0.5f, 0.75f}, {0.5f, 0.75f});
        rt->SetSizeDelta({600, 400});
        image_ = rt->gameObject()->AddComponent<RawImage>();
        image_->SetCamera(stand_);
    }
    // One frame as the game draws it: pictures, the main camera, the interface.
    void DrawFrame() {
        // The list is built first because the pictures are rendered from it, and they must be
        // finished before the painter puts them in their rectangles. Resolving comes last so that
        // pixel reads see the whole frame.
        list_.Build();
        context_->Bind();
        pictures_.Render(*renderer_, engine_.GetSystem<RenderWorld>(), list_);
        renderer_->Render(engine_.GetSystem<RenderWorld>(), *main_);
        gl::UiPainter painter(renderer_->canvas());
        painter.Paint(list_, W, H, &pictures_);
        context_->ResolveForRead();
    }
    // The pointer reaches into the list, so it holds only until the next Build; null means no item
    // carries a picture.
    const UIDrawItem* PictureItem() const {
        for (const UIDrawItem& item : list_.items())
            if (item.picture) return &item;
        return nullptr;
    }
    // The pixel at x, y in the draw list's top-down pixels.
    Color At(float x, float y) const { return Pixel(int(x), H - 1 - int(y)); }

    Camera* main_ = nullptr;
    Camera* stand_ = nullptr;
    MaterialPtr material_;
    RawImage* image_ = nullptr;
    UIDrawList list_;
    // Kept from frame to frame, and destroyed with the test while the suite's context still
    // exists.
    gl::CameraPictures pictures_;
};

struct TintCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Color material;
};

class StandTintTest : public CameraPicturesTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(StandTintTest, TheStandShowsInsideTheRectangleInItsMaterialsColourAndTheBoardCameraLeavesItOut) {
    material_->SetColor(GetParam().material);
    DrawFrame();
    const UIDrawItem* item = PictureItem();
    ASSERT_TRUE(item);
    const ui::Rect& r = item->rect;
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + r.height / 2), GetParam().material)) << "the model, mid-picture";
    EXPECT_TRUE(Near(At(r.x + 8, r.y + r.height / 2), kStandBackground)) << "the stand camera's own background";
    // The draw list's y runs down, so adding to the bottom edge lands below the picture.
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + r.height + 6), kMainBackground)) << "below the rectangle";
    // The main camera looks straight at the model but draws no pixel of it.
    EXPECT_TRUE(Near(At(W / 2.0f, H * 0.5f), kMainBackground));
    EXPECT_TRUE(Near(At(W / 2.0f, H * 0.6f), kMainBackground));
}

// Near compares red, green and blue only, so the grey case's alpha of 0.95 plays no part in the
// checks.
INSTANTIATE_TEST_SUITE_P(Goods, StandTintTest,
                         ::testing::Values(TintCase{"Owned", Color(1, 1, 1, 1)},
                                           TintCase{"NotOwnedTintedGrey", Color(0.5f, 0.5f, 0.5f, 0.95f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraPicturesTest, ADisabledCameraIsNotDrawnAndItsRectangleShowsNothing) {
    // This frame creates the target, so the size of 0 later shows that it was released, not that
    // it was never made.
    DrawFrame();
    ASSERT_EQ(pictures_.size(), 1u);
    // Copied, because the next DrawFrame rebuilds the list and leaves no picture item to ask.
    const ui::Rect r = PictureItem()->rect;
    stand_->gameObject()->SetActive(false);
    DrawFrame();
    EXPECT_EQ(PictureItem(), nullptr);
    EXPECT_EQ(pictures_.size(), 0u) << "its target is let go";
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + r.height / 2), kMainBackground));
}

TEST_F(CameraPicturesTest, ThePictureIsDrawnAtTheRectanglesPixelSize) {
    DrawFrame();
    const UIDrawItem* item = PictureItem();
    ASSERT_TRUE(item);
    const gl::RenderTarget* target = pictures_.target(stand_);
    ASSERT_TRUE(target);
    EXPECT_NE(target->texture(), 0u);
    // The rectangle's sides may be fractional while a target has whole pixels, so the expected
    // size is rounded to the nearest one.
    EXPECT_EQ(target->width(), int(std::lround(item->rect.width)));
    EXPECT_EQ(target->height(), int(std::lround(item->rect.height)));
    EXPECT_EQ(renderer_->width(), W) << "the renderer is back at the screen's size";
    EXPECT_EQ(renderer_->height(), H);
}

}  // namespace
