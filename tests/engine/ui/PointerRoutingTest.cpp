#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestScene.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;
using Log = std::vector<std::string>;

namespace {
// On the 1080x1920 screen one canvas unit is one pixel, so the button covers x 340 to 740 and y
// 860 to 1060. This point is its middle.
const Vector2 kCentre{540, 960};
// Outside the button, so just the surface and, when shown, the window lie here.
const Vector2 kCorner{50, 50};
}  // namespace

// A full-screen touch surface under a button and a window that covers the screen.
class PointerRouting : public UIScene {
protected:
    // Holds what onClick.Add returns for the life of the fixture. As a member of the derived class
    // it is destroyed before the engine in UIScene.
    std::vector<engine::Subscription> subscriptions;
    // Creation order is stacking order here: the window is made last and therefore lies above the
    // button, which lies above the surface.
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas();
        surface = MakeTarget("Surface", canvas, Stretch());
        button = MakeTarget("Button", canvas, {.sizeDelta = {400, 200}});
        clicks = 0;
        subscriptions.push_back(button->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++clicks; }));
        window = MakeTarget("Window", canvas, Stretch());
        windowGroup = window->gameObject()->AddComponent<CanvasGroup>();
        Hide(window);
    }
    // The element must already have a CanvasGroup. Of the three settings, it is the raycast flag
    // that lets touches through to what lies below.
    void Hide(RectTransform* w) {
        auto* g = w->GetComponent<CanvasGroup>();
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
        g->SetInteractable(false);
    }
    Canvas* canvas = nullptr;
    RectTransform *surface = nullptr, *button = nullptr, *window = nullptr;
    CanvasGroup* windowGroup = nullptr;
    int clicks = 0;
};

TEST_F(PointerRouting, APressOnAButtonOverTheSurfaceReachesOnlyTheButton) {
    Tap(kCentre);
    // The order is fixed: the release is reported before the click it causes.
    EXPECT_EQ(log, (Log{"Button Down", "Button Up", "Button Click"}));
    EXPECT_EQ(clicks, 1);
    // Beside the button the surface takes it.
    log.clear();
    Tap(kCorner);
    EXPECT_EQ(log, (Log{"Surface Down", "Surface Up", "Surface Click"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, AHiddenWindowLetsTouchesThroughAndAShownOneTakesThem) {
    struct Case {
        float alpha;
        bool blocks;
        const char* receiver;
    };
    const Case cases[] = {
        {0, false, "Button"},  // hidden
        {1, true, "Window"},   // shown
        {0, true, "Window"},   // invisible but still blocking: blocking is the flag, not the opacity
        {1, false, "Button"},
    };
    for (const auto& c : cases) {
        // Interactable stays false from SetUp in all four cases, so a window that blocks receives
        // the press even though it is not interactable.
        windowGroup->SetAlpha(c.alpha);
        windowGroup->SetBlocksRaycasts(c.blocks);
        log.clear();
        Down(kCentre);
        Up(kCentre);
        // Calling front() on an empty vector is undefined, so the test stops here if nothing was
        // delivered.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), std::string(c.receiver) + " Down") << "alpha " << c.alpha << " blocks " << c.blocks;
    }
}

TEST_F(PointerRouting, ADragKeepsGoingToTheElementFirstPressed) {
    Down(kCorner);
    MoveTo(kCorner + Vector2(5, 0));  // under the drag threshold: no drag yet
    EXPECT_EQ(log, (Log{"Surface Down"}));
    MoveTo(kCentre);  // over the button now
    MoveTo(kCentre + Vector2(10, 10));
    // The first move past the threshold yields both BeginDrag and Drag; the next one adds just a
    // Drag. The button under the pointer gets nothing.
    EXPECT_EQ(log, (Log{"Surface Down", "Surface BeginDrag", "Surface Drag", "Surface Drag"}));
    auto* recorder = surface->GetComponent<PointerRecorder>();
    const PointerEventData& last = recorder->received.back();
    EXPECT_EQ(last.position, kCentre + Vector2(10, 10));
    EXPECT_EQ(last.pressPosition, kCorner);
    // The delta is measured from the previous move, not from the press.
    EXPECT_EQ(last.delta, Vector2(10, 10));
    // The drag target stays the surface, while the current raycast follows the pointer to the
    // button.
    EXPECT_EQ(last.pointerDrag, surface->gameObject());
    EXPECT_EQ(last.pointerCurrentRaycast, button->gameObject());
}

TEST_F(PointerRouting, AReleaseOverAnotherElementStillEndsTheDrag) {
    Down(kCorner);
    MoveTo(kCentre);
    Up(kCentre);
    // Up comes before EndDrag, and there is no Click because the release was over another element.
    EXPECT_EQ(log, (Log{"Surface Down", "Surface BeginDrag", "Surface Drag", "Surface Up", "Surface EndDrag"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(events().IsPointerPressed(0));
}

TEST_F(PointerRouting, AButtonPressReleasedElsewhereDoesNotClick) {
    auto* b = button->GetComponent<Button>();
    Down(kCentre);
    EXPECT_TRUE(b->isPressed());
    // The pointer jumps to the corner with no move in between, so the release is the first sign
    // that it left the button, and no drag events appear.
    Up(kCorner);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"Button Down", "Button Up"}));
}

TEST_F(PointerRouting, ANonInteractableGroupStopsClicksButStillTakesTheTouch) {
    // The group sits on the button itself and keeps its default raycast setting, so clicking is
    // all that is switched off.
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->GetComponent<Button>()->isPressed());
    EXPECT_EQ(log.front(), "Button Down");  // the surface below never sees it
}

TEST_F(PointerRouting, InactiveAndDisabledGraphicsTakeNoTouches) {
    button->gameObject()->SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(log.front(), "Surface Down");
    button->gameObject()->SetActive(true);
    // The object and its recorder stay active and just the image is disabled, which shows that the
    // graphic is what a touch hits.
    button->GetComponent<Image>()->SetEnabled(false);
    log.clear();
    Tap(kCentre);
    EXPECT_EQ(log.front(), "Surface Down");
}

TEST_F(PointerRouting, HandlersAreFoundOnTheNearestAncestor) {
    // A label on the button takes the touch; the click still reaches the button.
    auto* label = MakeElement("Label", button, Stretch());
    // The image makes the label touchable, but it has neither a recorder nor a Button, so the
    // events have to climb to the parent. That is why the log names the button.
    label->gameObject()->AddComponent<Image>();
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"Button Down", "Button Up", "Button Click"}));
}

TEST_F(PointerRouting, HigherSortingOrderCanvasesTakeTouchesFirst) {
    Canvas* popup = MakeCanvas("Popup", 10);
    // Being the first sibling would put the popup below the main canvas if hierarchy order
    // decided, so its sorting order must be what lifts it.
    popup->transform()->SetSiblingIndex(0);
    MakeTarget("PopupPanel", popup, Stretch());
    Tap(kCentre);
    EXPECT_EQ(log.front(), "PopupPanel Down");
    // Now below the main canvas, whose order is 0.
    popup->SetSortingOrder(-1);
    log.clear();
    Tap(kCentre);
    EXPECT_EQ(log.front(), "Button Down");
}

TEST_F(PointerRouting, AMaskHidesTouchesOutsideItsRectangle) {
    auto* viewport = MakeElement("Viewport", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Sticks out of the viewport to the right.
    MakeTarget("Cell", viewport, {{0, 0}, {0, 0}, {0, 0}, {100, 0}, {400, 200}});
    // The cell spans x 100 to 500 and the viewport x 0 to 200, so this point is inside both.
    Tap({150, 100});
    EXPECT_EQ(log.front(), "Cell Down");
    log.clear();
    // Still inside the cell, but past the viewport's right edge at 200, so the touch falls through
    // to the surface.
    Tap({350, 100});
    EXPECT_EQ(log.front(), "Surface Down");
}

TEST_F(PointerRouting, InputWaitsForTheFramesInputPhase) {
    // Called directly, without the Flush that Down and Up add, so both events stay queued until
    // the frame runs.
    events().PointerDown(0, kCentre);
    events().PointerUp(0, kCentre);
    EXPECT_TRUE(log.empty());
    engine.RunFrames(1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, PointersAreTrackedSeparately) {
    Down(kCorner, 1);
    Down(kCentre, 2);
    // Releasing pointer 2 completes its own click and leaves pointer 1 pressed on the surface.
    Up(kCentre, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events().IsPointerPressed(1));
    Up(kCorner, 1);
    EXPECT_EQ(log, (Log{"Surface Down", "Button Down", "Button Up", "Button Click", "Surface Up", "Surface Click"}));
}

TEST_F(PointerRouting, TheButtonShrinksWhilePressedAndSpringsBack) {
    Transform* t = button->transform();
    Down(kCentre);
    // The scale changes over frames, so it is given ten to settle before it is read, here and
    // after the release.
    engine.RunFrames(10);
    EXPECT_NEAR(t->localScale().x, 0.92f, 1e-4f);
    Up(kCentre);
    engine.RunFrames(10);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f);
}

TEST_F(PointerRouting, DestroyingThePressedObjectEndsItsGestureQuietly) {
    Down(kCorner);
    MoveTo(kCentre);
    // The recorder goes with the surface, but the log belongs to the fixture and keeps the earlier
    // entries.
    Object::DestroyImmediate(surface->gameObject());
    MoveTo(kCentre + Vector2(20, 0));
    Up(kCentre);
    // Neither the later move nor the release adds an entry, although both happen over the button:
    // the gesture is not handed to another element.
    EXPECT_EQ(log, (Log{"Surface Down", "Surface BeginDrag", "Surface Drag"}));
}

TEST_F(PointerRouting, NestedGroupsMustAllBlockForTheInnerElementToTakeTheTouch) {
    auto* panel = MakeElement("Panel", canvas, Stretch());
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = MakeTarget("Inner", panel, Stretch());
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    int innerClicks = 0;
    auto countInnerClicks = inner->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++innerClicks; });
    struct Case {
        bool outerBlocks, outerInteractable, innerBlocks, innerIgnoresParents;
        const char* receiver;
        bool clicks;
    };
    const Case cases[] = {
        {true, true, true, false, "Inner", true},
        {false, true, true, false, "Button", false},  // a hidden parent window lets it through
        {true, true, false, false, "Button", false},
        {true, false, true, false, "Inner", false},  // takes the touch, does not click
        {false, false, true, true, "Inner", true},   // a group that ignores its parents
    };
    for (const auto& c : cases) {
        outer->SetBlocksRaycasts(c.outerBlocks);
        outer->SetInteractable(c.outerInteractable);
        innerGroup->SetBlocksRaycasts(c.innerBlocks);
        innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        log.clear();
        innerClicks = 0;
        Tap(kCentre);
        ASSERT_FALSE(log.empty());
        const std::string label = std::string("outer ") + (c.outerBlocks ? "blocks" : "passes") +
                                  (c.outerInteractable ? "" : " inert") + ", inner " +
                                  (c.innerBlocks ? "blocks" : "passes") + (c.innerIgnoresParents ? " alone" : "");
        EXPECT_EQ(log.front(), std::string(c.receiver) + " Down") << label;
        EXPECT_EQ(innerClicks, c.clicks ? 1 : 0) << label;
    }
}

namespace {
// Marks the test surface as the scene's touch surface.
class SceneSurfaceMark : public Component, public ISceneSurface {};
}  // namespace

TEST_F(PointerRouting, OnlyAPressThatNoElementTookGoesOnToTheScene) {
    // The mark is what lets a press on the surface count for the scene although the surface is an
    // element with an image.
    surface->gameObject()->AddComponent<SceneSurfaceMark>();
    struct Case {
        const char* name;
        Vector2 at;
        bool windowShown;
        int scenePresses;
    };
    const Case cases[] = {
        {"a press on the button stays in the interface", kCentre, false, 0},
        {"a press on the bare surface reaches the scene", kCorner, false, 1},
        {"a shown window takes the press above the surface", kCorner, true, 0},
        {"a shown window takes the press above the button", kCentre, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windowGroup->SetAlpha(c.windowShown ? 1.0f : 0.0f);
        windowGroup->SetBlocksRaycasts(c.windowShown);
        // The count runs on across cases, so each one compares against its value just before the
        // tap.
        const int before = events().scenePressCount();
        Tap(c.at);
        EXPECT_EQ(events().scenePressCount() - before, c.scenePresses);
    }
    // Outside every element the press is the scene's too.
    surface->gameObject()->SetActive(false);
    // The last case left the window blocking. With the surface inactive as well, nothing lies
    // under (5, 5).
    windowGroup->SetBlocksRaycasts(false);
    const int before = events().scenePressCount();
    Tap(Vector2(5, 5));
    EXPECT_EQ(events().scenePressCount() - before, 1);
}

TEST_F(PointerRouting, CancellingEndsTheGestureAndIgnoresTheRestOfIt) {
    Down(kCorner);
    // Far enough to begin a drag, which is why cancelling later has an EndDrag to report.
    MoveTo(kCorner + Vector2(0, 40));
    MoveTo(kCorner + Vector2(0, 80));
    log.clear();
    // The rest of the gesture is already queued when the gesture is cancelled.
    events().PointerMove(0, kCorner + Vector2(0, 120));
    events().PointerUp(0, kCorner + Vector2(0, 120));
    // Unlike queued input, the closing events arrive within this call, and no Click is among them.
    events().CancelAll();
    EXPECT_EQ(log, (Log{"Surface Up", "Surface EndDrag"}));
    EXPECT_FALSE(events().IsPointerPressed(0));
    log.clear();
    // Flushing shows that the move and release queued before the cancel have no effect, not even a
    // second Up.
    events().Flush();
    EXPECT_TRUE(log.empty());
    // A new press starts a new gesture.
    Tap(kCorner);
    EXPECT_EQ(log, (Log{"Surface Down", "Surface Up", "Surface Click"}));
}
