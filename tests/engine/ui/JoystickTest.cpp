/*
 * Drives a Joystick on a headless scene and checks the direction, drag state and background
 * visibility it reports. Most tests build pointer events by hand and call OnPointerDown, OnDrag
 * and OnPointerUp in that order; one sends the same gesture through the event system instead. The
 * screen scale is 2/3, so half of the 300-unit background is 100 pixels, and the expected
 * deflections are fractions of that length times the handle range. Screen positions are in pixels,
 * while the handle's anchored position is in canvas units.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UITestScene.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

// A joystick over the whole screen with a 300-unit background, on a 720x1280 screen so
// that canvas units and pixels differ (one unit is 2/3 of a pixel).
class JoystickScene : public UIScene {
protected:
    // The base SetUp selects 1080x1920, so the smaller screen has to be set after it. The
    // background and handle are handed over before the first frame runs, because Start is what
    // hides the background.
    void SetUp() override {
        UIScene::SetUp();
        SetScreen(720, 1280);
        Canvas* canvas = MakeCanvas();
        auto* zone = MakeElement("Zone", canvas, Stretch());
        zone->gameObject()->AddComponent<Image>();
        joystick = zone->gameObject()->AddComponent<Joystick>();
        background = MakeElement("Background", zone, {.sizeDelta = {300, 300}});
        handle = MakeElement("Handle", background, {.sizeDelta = {100, 100}});
        joystick->SetBackground(background);
        joystick->SetHandle(handle);
        canvas->UpdateLayout();
        engine.RunFrames(1);  // Start hides the background
    }
    // Both positions are filled in, but pointerId keeps its default, so events built here count as
    // the same finger. A test that needs another finger changes the id itself.
    PointerEventData At(const Vector2& p) {
        PointerEventData e;
        e.position = p;
        e.pressPosition = press;
        return e;
    }
    // Pixels from the centre to full deflection.
    float RangePixels() const { return 150 * (2.0f / 3) * joystick->HandleRange(); }

    Joystick* joystick = nullptr;
    RectTransform *background = nullptr, *handle = nullptr;
    const Vector2 press{300, 400};
};

TEST_F(JoystickScene, APressPlacesTheBackgroundWhereItIsPressed) {
    EXPECT_FALSE(background->gameObject()->activeSelf());
    auto e = At(press);
    joystick->OnPointerDown(e);
    EXPECT_TRUE(background->gameObject()->activeSelf());
    Rect r = background->screenRect();
    EXPECT_NEAR(r.center().x, press.x, 1e-3f);
    EXPECT_NEAR(r.center().y, press.y, 1e-3f);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_FALSE(joystick->IsDragged());
}

TEST_F(JoystickScene, DirectionIsTheDeflectionOverTheHandleRange) {
    // The fraction is the drag length relative to full deflection. With handleRange 0.5 full
    // deflection is 50 pixels, so 0.6 is a 30-pixel drag; Direction still has length 0.6, and the
    // handle moves 0.6 * 150 * 0.5 = 45 units.
    struct Case {
        float handleRange, deadZone, fraction, degrees;
        float expectedLength;
    };
    const Case cases[] = {
        {1, 0, 0.6f, 45, 0.6f},
        {0.5f, 0, 0.6f, 45, 0.6f},  // the range scales with the setting
        {1, 0, 0.6f, 200, 0.6f},
        {1, 0, 2.5f, 120, 1.0f},    // beyond the range: clamped to full deflection
        {1, 0.2f, 0.1f, 30, 0.0f},  // inside the dead zone
        {1, 0.2f, 0.3f, 30, 0.3f},
    };
    for (const auto& c : cases) {
        // The range must be set before RangePixels is called below, since that reads it back from
        // the joystick.
        joystick->SetHandleRange(c.handleRange);
        joystick->SetDeadZone(c.deadZone);
        auto down = At(press);
        joystick->OnPointerDown(down);
        float a = c.degrees * math::Deg2Rad;
        // For the first case this is 60 pixels at 45 degrees, about (42.4, 42.4) from the press,
        // which gives a direction of about (0.424, 0.424).
        auto drag = At(press + Vector2(std::cos(a), std::sin(a)) * (c.fraction * RangePixels()));
        joystick->OnDrag(drag);
        Vector2 d = joystick->Direction();
        EXPECT_NEAR(glm::length(d), c.expectedLength, 1e-4f) << c.fraction << " at " << c.degrees;
        // Inside the dead zone just the zero length is checked; where the handle stands is left
        // open.
        if (c.expectedLength > 0) {
            EXPECT_NEAR(d.x, c.expectedLength * std::cos(a), 1e-4f);
            EXPECT_NEAR(d.y, c.expectedLength * std::sin(a), 1e-4f);
            // The handle shows the deflection inside the background.
            EXPECT_NEAR(glm::length(handle->anchoredPosition()), c.expectedLength * 150 * c.handleRange, 1e-2f);
        }
        // This holds for the dead zone case too: a drag can count as dragging while Direction is
        // zero.
        EXPECT_TRUE(joystick->IsDragged());
        auto up = At(drag.position);
        joystick->OnPointerUp(up);
    }
}

TEST_F(JoystickScene, ReleaseGivesZeroAndNotDragged) {
    auto down = At(press);
    joystick->OnPointerDown(down);
    auto drag = At(press + Vector2(30, 30));
    joystick->OnDrag(drag);
    // Asserted, because the checks after the release would prove nothing had the drag never begun.
    ASSERT_TRUE(joystick->IsDragged());
    joystick->OnPointerUp(drag);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_FALSE(joystick->IsDragged());
    EXPECT_FALSE(background->gameObject()->activeSelf());
    EXPECT_EQ(handle->anchoredPosition(), Vector2(0));
}

TEST_F(JoystickScene, TheEventSystemDrivesItLikeForwardedEvents) {
    // With no threshold the single move below is enough to begin the drag.
    events().SetPixelDragThreshold(0);
    Down(press);
    // (1, 1) has length sqrt(2), so dividing by it makes the move exactly 0.6 of the range long.
    Vector2 to = press + Vector2(1, 1) * (0.6f * RangePixels() / std::sqrt(2.0f));
    MoveTo(to);
    EXPECT_NEAR(glm::length(joystick->Direction()), 0.6f, 1e-4f);
    Up(to);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_FALSE(joystick->IsDragged());
}

TEST_F(JoystickScene, TheStickBelongsToTheFingerThatPressedIt) {
    auto down = At(press);
    joystick->OnPointerDown(down);
    auto drag = At(press + Vector2(0.6f * RangePixels(), 0));
    joystick->OnDrag(drag);
    // Taken after the first finger's drag, so any later difference comes from the second finger.
    const Vector2 centre = background->screenRect().center();

    // A second finger presses, moves and lifts elsewhere: the first one keeps steering.
    PointerEventData other = At({600, 1100});
    // The id is what sets this finger apart; the events from At share the default one.
    other.pointerId = 1;
    joystick->OnPointerDown(other);
    other.position = {650, 1200};
    joystick->OnDrag(other);
    joystick->OnPointerUp(other);
    EXPECT_NEAR(background->screenRect().center().x, centre.x, 1e-3f);
    EXPECT_NEAR(background->screenRect().center().y, centre.y, 1e-3f);
    EXPECT_NEAR(joystick->Direction().x, 0.6f, 1e-4f);
    EXPECT_TRUE(joystick->IsDragged());
    EXPECT_TRUE(background->gameObject()->activeSelf());

    // This event carries the first finger's id, so it ends the gesture that the other finger's
    // release left running.
    joystick->OnPointerUp(drag);
    EXPECT_EQ(joystick->Direction(), Vector2(0));
    EXPECT_FALSE(joystick->IsDragged());
    EXPECT_FALSE(joystick->IsPressed());
}

TEST_F(JoystickScene, ADragWithoutAPressDeflectsNothing) {
    // The press went elsewhere, or was taken back by a release before the drag came.
    auto down = At(press);
    joystick->OnPointerDown(down);
    joystick->OnPointerUp(down);
    // One drag is short and the other is far longer than the background's 100-pixel half width.
    for (const Vector2& to : {press + Vector2(40, 0), press + Vector2(0, 400)}) {
        auto drag = At(to);
        joystick->OnDrag(drag);
        EXPECT_EQ(joystick->Direction(), Vector2(0));
        EXPECT_FALSE(joystick->IsDragged());
    }
    EXPECT_FALSE(background->gameObject()->activeSelf());
}
