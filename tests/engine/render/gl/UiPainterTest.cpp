// The interface's draw list reaches the screen where its rectangles say: rounded panels,
// fills, and outlined captions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/render/gl/GlRendererFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace rendertest;

namespace {

const Color kBackground(0.2f, 0.6f, 0.3f, 1);
const Color kPanel(0.15f, 0.35f, 0.95f, 1);

class UiPainterTest : public GlRendererTest {
protected:
    RectTransform* Element(const char* name, const Vector2& anchor, const Vector2& position, const Vector2& size) {
        auto* rt = RectTransform::Create(name, canvas_->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // Builds the list and paints it over a cleared screen; returns the list's items.
    std::vector<UIDrawItem> Paint() {
        UIDrawList list;
        list.Build();
        context_->Bind();
        glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gl::UiPainter painter(renderer_->canvas());
        painter.Paint(list, W, H);
        context_->ResolveForRead();
        return list.items();
    }
    // The pixel at x, y in the draw list's top-down pixels.
    Color At(float x, float y) const { return Pixel(int(x), H - 1 - int(y)); }

    Canvas* canvas_ = [] {
        auto* rt = RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<CanvasScaler>();
        return rt->gameObject()->AddComponent<Canvas>();
    }();
};

TEST_F(UiPainterTest, ButtonPanelAndCaptionAppearAtTheirRects) {
    auto* button = Element("Button", {0.5f, 0.3f}, {0, 0}, {600, 220})->gameObject()->AddComponent<Image>();
    button->SetColor(kPanel);
    button->SetCornerRadius(60);
    auto* caption = Element("Caption", {0.5f, 0.8f}, {0, 0}, {900, 200})->gameObject()->AddComponent<Text>();
    caption->SetText("LEVEL 3");
    caption->SetFontSize(120);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    caption->SetColor(Color(1, 1, 1, 1));
    caption->SetOutline(8, Color(0.1f, 0.05f, 0.2f, 1));

    auto items = Paint();
    auto panel = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.kind == UIDrawKind::Quad; });
    auto text = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.kind == UIDrawKind::Text; });
    ASSERT_NE(panel, items.end());
    ASSERT_NE(text, items.end());

    // The panel fills its rect, its rounded corners stay background, and nothing spills out.
    const ui::Rect& r = panel->rect;
    ASSERT_GT(panel->cornerRadius, 6.0f);
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + r.height / 2), kPanel));
    EXPECT_TRUE(Near(At(r.x + 3, r.y + r.height / 2), kPanel)) << "left edge";
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + 3), kPanel)) << "top edge";
    EXPECT_TRUE(Near(At(r.x + 1, r.y + 1), kBackground)) << "rounded corner";
    EXPECT_TRUE(Near(At(r.x - 3, r.y + r.height / 2), kBackground));
    EXPECT_TRUE(Near(At(r.x + r.width + 3, r.y + r.height / 2), kBackground));
    EXPECT_TRUE(Near(At(r.x + r.width / 2, r.y + r.height + 3), kBackground));

    // The caption's white glyphs and dark outline lie on its line, centred on its rect.
    const float lineTop = text->textPosition.y, lineBottom = lineTop + text->fontSize;
    const float pad = text->outlineWidth + 3;
    int white = 0, outline = 0, stray = 0;
    float minX = 1e9f, maxX = -1e9f;
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W; ++x) {
            Color p = At(float(x), float(y));
            if (Near(p, kBackground, 0.02f)) continue;
            bool onLine = y >= lineTop - pad && y <= lineBottom + pad;
            if (!onLine) {
                ++stray;
                continue;
            }
            minX = std::min(minX, float(x));
            maxX = std::max(maxX, float(x));
            if (Near(p, Color(1, 1, 1, 1), 0.05f)) ++white;
            if (Near(p, Color(0.1f, 0.05f, 0.2f, 1), 0.05f)) ++outline;
        }
    EXPECT_EQ(stray, 0) << "caption pixels off its line";
    EXPECT_GT(white, 50);
    EXPECT_GT(outline, 50);
    EXPECT_NEAR((minX + maxX) / 2, text->rect.x + text->rect.width / 2, 3.0f) << "centred";
    EXPECT_GE(minX, text->rect.x - pad);
    EXPECT_LE(maxX, text->rect.x + text->rect.width + pad);
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Vector2 shown;   // fractions of the rect (x right, y down) that show the image
    Vector2 hidden;  // and that do not
};

class UiFillTest : public UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    auto* image = Element("Bar", {0.5f, 0.5f}, {0, 0}, {600, 600})->gameObject()->AddComponent<Image>();
    image->SetColor(kPanel);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    Paint();
    // Where the whole image would be: fills cut their rect, so place it by the element's
    // corners (an overlay canvas's world is screen pixels, y up).
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector3& corner : image->rectTransform()->GetWorldCorners()) {
        lo = glm::min(lo, Vector2(corner));
        hi = glm::max(hi, Vector2(corner));
    }
    ui::Rect full = UIDrawList::ToTopDown(ui::Rect::MinMax(lo, hi), float(H));
    EXPECT_TRUE(Near(At(full.x + full.width * c.shown.x, full.y + full.height * c.shown.y), kPanel));
    EXPECT_TRUE(Near(At(full.x + full.width * c.hidden.x, full.y + full.height * c.hidden.y), kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, true, {0.1f, 0.5f}, {0.4f, 0.5f}},
                      FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, true, {0.9f, 0.5f}, {0.6f, 0.5f}},
                      FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.3f, true, {0.5f, 0.9f}, {0.5f, 0.5f}},
                      // Half a turn clockwise from the top covers the right half.
                      FillCase{"RadialTopClockwise", FillMethod::Radial360, 2, 0.5f, true, {0.8f, 0.5f}, {0.2f, 0.5f}},
                      FillCase{"RadialTopCounterClockwise", FillMethod::Radial360, 2, 0.5f, false, {0.2f, 0.5f}, {0.8f, 0.5f}},
                      // A quarter turn clockwise from the bottom reaches the left side, not the right.
                      FillCase{"RadialBottomQuarter", FillMethod::Radial360, 0, 0.25f, true, {0.25f, 0.7f}, {0.75f, 0.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
