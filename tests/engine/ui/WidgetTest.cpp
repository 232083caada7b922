#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestScene.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

TEST_F(UIScene, SliderClampsRoundsAndReportsChangesOnce) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeElement("Slider", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {800, 60}});
    rt->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    auto* fill = MakeElement("Fill", rt, Stretch());
    slider->SetFillRect(fill);
    slider->SetMinValue(1);
    slider->SetMaxValue(10);
    std::vector<float> changes;
    auto recordChanges = slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    slider->SetValue(12);  // clamped
    slider->SetValue(10);  // no change, no event
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(changes, (std::vector<float>{10, 3}));
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 4.0f / 9);

    // A press three quarters along sets the value there.
    canvas->UpdateLayout();
    Down({100 + 600, 130});
    Up({100 + 600, 130});
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 1 + 0.75 * 9 = 7.75, whole numbers
    slider->SetInteractable(false);
    Down({100, 130});
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

// Puts wide content in a view at y 500 to 900, so pointer events at y = 700 land in its middle.
// The closing layout pass lets each test read screen rectangles straight away.
class ScrollScene : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas();
        auto* view = MakeElement("Scroll", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 500}, {1000, 400}});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Anchored to the view's left edge and stretched to its height. A width of 3000 in a view
        // of 1000 leaves 2000 of travel between positions 0 and 1.
        content = MakeElement("Content", view, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3000, 0}});
        scroll->SetContent(content);
        canvas->UpdateLayout();
    }
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollScene, NormalizedPositionMapsContentEdgesToViewportEdges) {
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5f);
    struct Case {
        float n, contentLeft;
    };
    // The content's left edge sits at -2000 * n, so 0.5 gives -1000. Reading the position back
    // must return the n that was set.
    for (Case c : {Case{1, -2000}, Case{0.5f, -1000}, Case{0, 0}, Case{1.0f / 3, -2000.0f / 3}}) {
        scroll->SetHorizontalNormalizedPosition(c.n);
        EXPECT_NEAR(content->screenRect().x, c.contentLeft, 1e-2f) << c.n;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.n, 1e-5f);
    }
}

TEST_F(ScrollScene, DraggingMovesTheContentWithinItsBounds) {
    std::vector<Vector2> changes;
    auto recordChanges = scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
    Down({800, 700});
    MoveTo({700, 700});
    MoveTo({300, 700});
    EXPECT_NEAR(content->screenRect().x, -500, 1e-2f);
    MoveTo({3000, 700});  // past the left edge: held at 0
    EXPECT_NEAR(content->screenRect().x, 0, 1e-2f);
    Up({3000, 700});
    EXPECT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().x, 0, 1e-5f);
}

TEST_F(ScrollScene, AReleasedSwipeGlidesToTheNeighbouringPageAndAShortDragSettlesBack) {
    scroll->SetPageCount(3);  // 3000 of content over a 1000-wide viewport: pages at 0, 0.5, 1
    std::vector<int> snapped;
    auto sub = scroll->onPageSnapped.Add([&](int page) { snapped.push_back(page); });
    struct Case {
        float fingerTravel;  // + right, - left, in canvas units
        int page;            // the page it settles on, from page `from`
        int from;
    };
    // From page 0, -200 releases at 0.1 and goes on to page 1, while -60 releases at 0.03 and
    // falls back. -1400 releases at 0.7, nearer to 0.5 than to 1, so it stops at page 1. The last
    // case pulls against the right end and stays there.
    for (Case c : {Case{-200, 1, 0}, Case{-60, 0, 0}, Case{-1400, 1, 0}, Case{200, 0, 1}, Case{-200, 2, 1},
                   Case{-300, 2, 2}}) {
        // A duration of 0 jumps to the page, so no case inherits the position of the one before.
        scroll->ScrollTo(c.from * 0.5f, 0);
        Down({800, 700});
        MoveTo({800 + c.fingerTravel / 2, 700});
        MoveTo({800 + c.fingerTravel, 700});
        Up({800 + c.fingerTravel, 700});
        // The second half covers a release exactly on the page, as in the last case, where no
        // glide is needed.
        EXPECT_TRUE(scroll->isGliding() || c.page * 0.5f == scroll->horizontalNormalizedPosition()) << c.fingerTravel;
        float halfway = 0;
        engine.RunFrames(9);  // 0.15 s of the 0.3 s glide
        halfway = scroll->horizontalNormalizedPosition();
        // 9 + 12 frames make 0.35 s, just past the end of the glide.
        engine.RunFrames(12);
        EXPECT_FALSE(scroll->isGliding());
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.page * 0.5f, 1e-4f) << c.fingerTravel << " from " << c.from;
        // Eased out: more than half of the way is behind it at half the time.
        float start = std::clamp(c.from * 0.5f - c.fingerTravel / 2000, 0.0f, 1.0f);
        float whole = c.page * 0.5f - start;
        // Leaves out the cases with almost no way to go; in the last one the division would be by
        // zero. For the first case start is 0.1 and the way 0.4, so halfway must lie beyond 0.34.
        if (std::abs(whole) > 0.05f) {
            EXPECT_GT((halfway - start) / whole, 0.6f) << c.fingerTravel;
        }
        ASSERT_FALSE(snapped.empty());
        // The list is not cleared between cases, so only its newest entry belongs to this one.
        EXPECT_EQ(snapped.back(), c.page);
    }
}

TEST_F(ScrollScene, ADragStopsAGlideWhereItIsAndASinglePageNeverSnaps) {
    scroll->SetPageCount(3);
    scroll->ScrollTo(1, 0.3f);
    engine.RunFrames(3);
    float caught = scroll->horizontalNormalizedPosition();
    EXPECT_GT(caught, 0);
    EXPECT_LT(caught, 1);
    Down({800, 700});
    MoveTo({790, 700});
    EXPECT_FALSE(scroll->isGliding());
    MoveTo({780, 700});
    // A glide that was merely paused would carry on in these frames and miss the expected
    // position, the caught one plus 20 / 2000 = 0.01.
    engine.RunFrames(3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), caught + 20.0f / 2000, 1e-3f);
    Up({780, 700});

    scroll->SetPageCount(1);
    scroll->ScrollTo(0.25f, 0);
    Down({800, 700});
    MoveTo({500, 700});
    Up({500, 700});
    EXPECT_FALSE(scroll->isGliding());
    // With one page the content stays where it was let go: 0.25 + 0.15 = 0.4.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f + 300.0f / 2000, 1e-4f);
}

TEST_F(UIScene, TextIsMeasuredWithTheFontAndAligned) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeElement("Caption", canvas, {.sizeDelta = {1000, 300}});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("LEVEL 3");
    text->SetFontSize(100);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Without a loaded font the text still measures, so the widths below would say nothing about
    // the real one.
    ASSERT_TRUE(text->fontMetrics().valid());
    canvas->UpdateLayout();

    auto lines = text->LayoutLines();
    ASSERT_EQ(lines.size(), 1u);
    // DejaVu Sans Bold at size 100: wider than half the size per letter, centred.
    EXPECT_GT(lines[0].width, 350);
    EXPECT_LT(lines[0].width, 700);
    EXPECT_NEAR(lines[0].topLeft.x, -lines[0].width / 2, 1e-3f);
    EXPECT_NEAR(lines[0].topLeft.y, 50, 1e-3f);  // a one-line block is one font size high
    // Longer text is wider, by the measured advance.
    EXPECT_NEAR(text->fontMetrics().MeasureLine("LEVEL 33", 100) - lines[0].width,
                text->fontMetrics().MeasureLine("3", 100), 5);

    UIDrawList list;
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    const auto& item = list.items()[0];
    EXPECT_EQ(item.kind, UIDrawKind::Text);
    EXPECT_EQ(item.text, "LEVEL 3");
    EXPECT_FLOAT_EQ(item.fontSize, 100);
    EXPECT_NEAR(item.textPosition.x, 540 - lines[0].width / 2, 1e-2f);
    // Line positions are relative to the element's centre with y up, draw positions count y
    // downwards: 50 above the centre at 960 becomes 910.
    EXPECT_NEAR(item.textPosition.y, 960 - 50, 1e-2f);
}

TEST_F(UIScene, TextWrapsAtTheWidthAndKeepsExplicitBreaks) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeElement("Label", canvas, {.sizeDelta = {300, 600}});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetText("WATCH A VIDEO TO SKIP\nOK");
    canvas->UpdateLayout();
    auto lines = text->LayoutLines();
    // The first sentence has to break at least once, and the explicit break adds the line with OK.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back().text, "OK");
    for (const auto& l : lines) EXPECT_LE(l.width, 300.0f) << l.text;
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i].topLeft.y, lines[i - 1].topLeft.y);
    // Without wrapping only the explicit break is left, which makes two lines.
    text->SetWrap(false);
    EXPECT_EQ(text->LayoutLines().size(), 2u);
}

TEST(UIFont, AMissingFontIsReportedOnceAndTextStillLaysOut) {
    LogCapture capture;
    auto font = UIFont::Get("/nonexistent/font.ttf");
    EXPECT_FALSE(font->valid());
    EXPECT_TRUE(capture.Contains("/nonexistent/font.ttf"));
    // A font that failed to load still gives a width above zero, so layout has something to work
    // with.
    EXPECT_GT(font->MeasureLine("ABC", 10), 0);
    UIFont::Get("/nonexistent/font.ttf");
    EXPECT_EQ(capture.Count("/nonexistent/font.ttf"), 1u);
}

TEST(UIFont, DecodesUtf8AndSurvivesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    // A cut-short sequence gives one replacement character per byte, and a bad byte does not
    // swallow the letter after it. The last literal is split because A is a hex digit and would
    // otherwise join the escape.
    const Case cases[] = {
        {"A", {'A'}},
        {"\xD0\xA6\xD0\xB5", {0x426, 0x435}},  // Cyrillic
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\xFF" "A", {0xFFFD, 'A'}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves i on, and must do so even for a
        // broken byte or the loop would not end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(UIFont::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints);
    }
}
