#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/CameraSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/ui/UITestScene.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

namespace {

struct ScreenCase {
    int width, height;
    float scale;
    Rect caption, cornerButton, inset, centre;
};

// A caption 80 units below the top centre, a button 80 units from the bottom-left corner,
// a panel inset 80 units on every side and a square in the middle, on three screens.
const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f, {240, 1720, 600, 120}, {80, 80, 200, 200}, {80, 80, 920, 1760}, {390, 810, 300, 300}},
    {720, 1280, 2.0f / 3, {160, 1146.667f, 400, 80}, {53.333f, 53.333f, 133.333f, 133.333f},
     {53.333f, 53.333f, 613.333f, 1173.333f}, {260, 540, 200, 200}},
    // Landscape: the height limits the scale, the reference area sits centred.
    {1920, 1080, 0.5625f, {791.25f, 967.5f, 337.5f, 67.5f}, {45, 45, 112.5f, 112.5f}, {45, 45, 1830, 990},
     {875.625f, 455.625f, 168.75f, 168.75f}},
};

}  // namespace

class CanvasScaling : public UIScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, AnchoredElementsStayWhereTheyBelong) {
    const ScreenCase& c = GetParam();
    SetScreen(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    auto* caption = MakeElement("Caption", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {600, 120}});
    auto* corner = MakeElement("Corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {80, 80}, {200, 200}});
    auto* inset = MakeElement("Inset", canvas, Stretch(80));
    auto* centre = MakeElement("Centre", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    canvas->UpdateLayout();

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectRect(caption->screenRect(), c.caption);
    ExpectRect(corner->screenRect(), c.cornerButton);
    ExpectRect(inset->screenRect(), c.inset);
    ExpectRect(centre->screenRect(), c.centre);
    // Anchored values are the layout's, whatever the screen.
    EXPECT_EQ(caption->anchoredPosition(), Vector2(0, -80));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling, ::testing::ValuesIn(kScreens));

TEST_F(UIScene, ResizingTheScreenKeepsAnchoredPositionsAndMovesTheElements) {
    Canvas* canvas = MakeCanvas();
    auto* corner = MakeElement("Corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {-80, -80}, {100, 100}});
    canvas->UpdateLayout();
    ExpectRect(corner->screenRect(), {900, 1740, 100, 100});
    SetScreen(540, 960);
    canvas->UpdateLayout();
    ExpectRect(corner->screenRect(), {450, 870, 50, 50});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-80, -80));
}

TEST(CanvasScaler, ScaleFactorForEachMatchMode) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {ScreenMatchMode::Expand, 0, {1080, 1920}, 1},
        {ScreenMatchMode::Expand, 0, {1080, 2400}, 1},       // taller phone: width limits
        {ScreenMatchMode::Expand, 0, {1440, 1920}, 1},       // tablet: height limits
        {ScreenMatchMode::Shrink, 0, {1440, 1920}, 4.0f / 3},
        {ScreenMatchMode::MatchWidthOrHeight, 0, {540, 1920}, 0.5f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {540, 1920}, 1},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {540, 1920}, 0.70710678f},  // geometric mean
        {ScreenMatchMode::Expand, 0, {0, 1920}, 1},          // no screen yet
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, {1080, 1920}, c.mode, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
}

TEST_F(UIScene, TransformScaleAndMovesApplyToTheRectangle) {
    Canvas* canvas = MakeCanvas();
    auto* box = MakeElement("Box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    canvas->UpdateLayout();
    box->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(box->screenRect(), {490, 935, 100, 50});
    // World space under a root canvas is screen pixels.
    box->transform()->SetPosition({100, 200, 0});
    EXPECT_NEAR(box->anchoredPosition().x, 100 - 540, 1e-3f);
    EXPECT_TRUE(box->ContainsScreenPoint({100, 200}));
    EXPECT_FALSE(box->ContainsScreenPoint({160, 200}));
}

TEST_F(UIScene, HorizontalLayoutPlacesChildrenLeftToRightSkippingInactiveOnes) {
    Canvas* canvas = MakeCanvas();
    auto* row = MakeElement("Row", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 200}});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childAlignment = TextAnchor::MiddleLeft;
    auto* a = MakeElement("A", row, {.sizeDelta = {100, 50}});
    auto* hidden = MakeElement("Hidden", row, {.sizeDelta = {100, 50}});
    hidden->gameObject()->SetActive(false);
    auto* b = MakeElement("B", row, {.sizeDelta = {200, 160}});
    canvas->UpdateLayout();
    ExpectRect(a->screenRect(), {10, 75, 100, 50});
    ExpectRect(b->screenRect(), {115, 20, 200, 160});
    EXPECT_EQ(group->PreferredSize(*row), Vector2(10 + 100 + 5 + 200 + 10, 20 + 160 + 20));

    // Control with force expand shares the room out equally and fills the height.
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = group->childForceExpandHeight = true;
    canvas->UpdateLayout();
    ExpectRect(a->screenRect(), {10, 20, 487.5f, 160});
    ExpectRect(b->screenRect(), {502.5f, 20, 487.5f, 160});
}

TEST_F(UIScene, GridLayoutFillsRowsAndAContentSizeFitterGrowsTheRow) {
    Canvas* canvas = MakeCanvas();
    auto* page = MakeElement("Page", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 400}});
    auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {20, 10};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeElement("Cell" + std::to_string(i), page));
    canvas->UpdateLayout();
    // Row by row from the top left; the fifth cell starts the second row.
    ExpectRect(cells[0]->screenRect(), {0, 1820, 100, 100});
    ExpectRect(cells[2]->screenRect(), {240, 1820, 100, 100});
    ExpectRect(cells[4]->screenRect(), {120, 1710, 100, 100});

    // Pages side by side in a row that fits its content, as a scroll view's content does.
    auto* content = MakeElement("Content", canvas, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 300}});
    auto* rowGroup = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowGroup->spacing = 40;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) MakeElement("P" + std::to_string(i), content, {.sizeDelta = {1000, 300}});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(content->size().x, 3 * 1000 + 2 * 40);
}

TEST_F(UIScene, DrawListFollowsHierarchyAndCarriesGroupAlphaFillAndCanvasOrder) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    auto* panel = MakeElement("Panel", back, Stretch());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetColor({1, 0, 0, 0.8f});
    panelImage->SetCornerRadius(20);
    auto* bar = MakeElement("Bar", panel, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 50}});
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->SetSprite("progress");
    barImage->SetType(ImageType::Filled);
    barImage->SetFillAmount(0.25f);
    auto* empty = MakeElement("Empty", panel);
    auto* emptyImage = empty->gameObject()->AddComponent<Image>();
    emptyImage->SetType(ImageType::Filled);
    emptyImage->SetFillAmount(0);
    auto* topmost = MakeElement("Top", front);
    topmost->gameObject()->AddComponent<Image>();
    // Created first but sorted above: the front canvas draws last.
    front->transform()->SetSiblingIndex(0);

    UIDrawList list;
    list.Build();
    ASSERT_EQ(list.size(), 3u);  // the empty fill draws nothing
    const auto& items = list.items();
    EXPECT_EQ(items[0].source, panelImage);
    EXPECT_NEAR(items[0].color.a, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 20);
    EXPECT_EQ(items[1].source, barImage);
    EXPECT_EQ(items[1].sprite, "progress");
    // A quarter of the bar from the left, in top-down pixels, with the matching texture part.
    ExpectRect(items[1].rect, {100, 1920 - 150, 100, 50});
    EXPECT_EQ(items[1].uvRect, Vector4(0, 0, 0.25f, 1));
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6f);
    EXPECT_EQ(items[2].source->gameObject(), topmost->gameObject());

    // An invisible group draws nothing at all.
    group->SetAlpha(0);
    list.Build();
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(UIScene, ACameraCanvasDrawsThroughItsCameraBelowTheOverlaysAndCanSwitchCameras) {
    // The curtain scene's switch: the game's canvas goes from the game camera to the stage's.
    auto* gameCamera = GameObject::Create("GameCamera")->AddComponent<Camera>();
    auto* stageCamera = GameObject::Create("StageCamera")->AddComponent<Camera>();
    Canvas* gui = MakeCanvas("Gui", 50);
    gui->SetRenderMode(RenderMode::ScreenSpaceCamera);
    gui->SetWorldCamera(gameCamera);
    MakeElement("Panel", gui)->gameObject()->AddComponent<Image>();
    Canvas* overlay = MakeCanvas("Curtains", 0);
    MakeElement("Curtain", overlay)->gameObject()->AddComponent<Image>();

    UIDrawList list;
    list.Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].camera, gameCamera) << "camera canvases first, whatever their order";
    EXPECT_EQ(list.items()[1].camera, nullptr);

    gui->SetWorldCamera(stageCamera);
    list.Build();
    EXPECT_EQ(list.items()[0].camera, stageCamera);
    EXPECT_EQ(gui->renderCamera(), stageCamera);
    // An overlay canvas has no render camera even with one named.
    overlay->SetWorldCamera(gameCamera);
    EXPECT_EQ(overlay->renderCamera(), nullptr);
}

// The root canvases come from the engine's registry, kept as canvases are enabled,
// disabled, nested and destroyed.
TEST_F(UIScene, RootCanvasesFollowEnablingDisablingNestingAndDestruction) {
    Canvas* back = MakeCanvas("Back", 5);
    Canvas* front = MakeCanvas("Front", 10);
    Canvas* low = MakeCanvas("Low", -1);
    auto names = [] {
        std::vector<std::string> out;
        for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) out.push_back(c->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Low", "Back", "Front"}));
    back->SetEnabled(false);
    front->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Low"}));
    back->SetEnabled(true);
    front->gameObject()->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Low", "Back", "Front"}));
    // A canvas under another is drawn as part of it, not as a root.
    auto* nested = MakeElement("Nested", back);
    nested->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(names(), (std::vector<std::string>{"Low", "Back", "Front"}));
    Object::DestroyImmediate(low->gameObject());
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Front"}));
}

// A phone with a notch and a home bar: the interface keeps inside the safe area, scaled to
// it, and a tap lands on what is drawn there; insets that leave no room are not believed.
TEST_F(UIScene, SafeAreaInsetsKeepTheInterfaceOffTheNotchAndTheHomeBar) {
    SetScreen(1170, 2532);
    auto& cameras = engine.GetSystem<CameraSystem>();
    cameras.SetSafeAreaInsets({0, 141, 0, 102});
    Canvas* canvas = MakeCanvas();
    auto* topRight = MakeTarget("TopRight", canvas, {{1, 1}, {1, 1}, {1, 1}, {-80, -100}, {150, 150}});
    auto* bottomLeft = MakeElement("BottomLeft", canvas, {{0, 0}, {0, 0}, {0, 0}, {80, 80}, {200, 200}});
    canvas->UpdateLayout();
    const float scale = std::min(1170.0f / 1080, (2532.0f - 141 - 102) / 1920);
    EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f);
    ExpectRect(topRight->screenRect(), {1170 - 230 * scale, 2532 - 141 - 250 * scale, 150 * scale, 150 * scale}, 0.05f);
    ExpectRect(bottomLeft->screenRect(), {80 * scale, 102 + 80 * scale, 200 * scale, 200 * scale}, 0.05f);
    Rect r = topRight->screenRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(log, (std::vector<std::string>{"TopRight Down", "TopRight Up", "TopRight Click"}));

    // Rotated to landscape, the notch's side; then insets bigger than half the screen.
    SetScreen(2532, 1170);
    cameras.SetSafeAreaInsets({141, 0, 141, 63});
    canvas->UpdateLayout();
    EXPECT_GE(bottomLeft->screenRect().x, 141.0f);
    EXPECT_GE(bottomLeft->screenRect().y, 63.0f);
    EXPECT_LE(topRight->screenRect().x + topRight->screenRect().width, 2532.0f - 141 + 0.05f);
    cameras.SetSafeAreaInsets({2000, 0, 0, -5});
    EXPECT_EQ(cameras.safeAreaInsets(), SafeAreaInsets{});
    canvas->UpdateLayout();
    EXPECT_NEAR(bottomLeft->screenRect().x, 80 * canvas->scaleFactor(), 0.05f);
}
