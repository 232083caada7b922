/*
 * Provides the fixture and helpers that UI tests build their scenes from. A test makes a canvas,
 * hangs elements on it through Placement values, then either updates the layout and compares
 * rectangles or sends pointer input and reads the log. The input helpers queue an event and flush
 * it at once, so its effects can be checked on the next line. Recorders made by MakeTarget share
 * one log, which therefore shows the order of events across elements.
 */
#pragma once
// A headless engine with a screen of a chosen size, helpers that build canvases and
// elements, and a component that writes every pointer notification it gets into a log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::testing {

// Implements all six pointer interfaces, so its object can receive a whole gesture, from press to
// click or end of drag.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // May stay null; events are then kept in received alone.
    std::vector<std::string>* log = nullptr;
    // Copies of the events, so each entry keeps the values it had on delivery.
    std::vector<PointerEventData> received;
    void OnPointerDown(PointerEventData& e) override { Write("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Write("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Write("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Write("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Write("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Write("EndDrag", e); }

private:
    // An entry is the object's name, a space and the event, such as "Button Down"; tests compare
    // these strings exactly.
    void Write(const char* what, const PointerEventData& e) {
        received.push_back(e);
        if (log) log->push_back(gameObject()->name() + " " + what);
    }
};

// The defaults give a 100x100 element centred in its parent. Tests also fill this by position, so
// the order of the fields matters.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

// With the anchors on the parent's corners, sizeDelta is added to the parent's size. An inset of
// 80 gives -160, so a 1080x1920 parent yields 920x1760, centred.
inline Placement Stretch(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

class UIScene : public ::testing::Test {
protected:
    void SetUp() override { SetScreen(1080, 1920); }
    // The screen size is set through a static call and not held by the fixture, so it is put back
    // for whichever test runs next.
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }

    void SetScreen(int w, int h) { Camera::SetScreenSize(w, h); }

    // An overlay canvas scaled from the 1080x1920 reference.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* rt = RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<Canvas>();
        rt->gameObject()->AddComponent<CanvasScaler>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // Any component can be the parent, a canvas as well as another element, since just its
    // transform is used.
    RectTransform* MakeElement(const std::string& name, Component* parent, const Placement& p = {}) {
        auto* rt = RectTransform::Create(name, parent->transform());
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.sizeDelta);
        rt->SetAnchoredPosition(p.anchoredPosition);
        return rt;
    }
    // An element with an image that takes touches and a recorder.
    RectTransform* MakeTarget(const std::string& name, Component* parent, const Placement& p = {}) {
        auto* rt = MakeElement(name, parent, p);
        rt->gameObject()->AddComponent<Image>();
        // Points at the fixture's log, so clearing that between gestures clears it for every
        // target.
        rt->gameObject()->AddComponent<PointerRecorder>()->log = &log;
        return rt;
    }

    EventSystem& events() { return EventSystem::current(); }
    // Host input delivered at once, as in the frame's input phase.
    void Down(const Vector2& p, int id = 0) {
        events().PointerDown(id, p);
        events().Flush();
    }
    void MoveTo(const Vector2& p, int id = 0) {
        events().PointerMove(id, p);
        events().Flush();
    }
    void Up(const Vector2& p, int id = 0) {
        events().PointerUp(id, p);
        events().Flush();
    }
    // Uses the default pointer 0 and sends no move between press and release.
    void Tap(const Vector2& p) {
        Down(p);
        Up(p);
    }

    Engine engine;
    std::vector<std::string> log;
};

// The tolerance absorbs rounding in expected values such as 53.333 for 80 * 2/3. The checks are
// not fatal, so one call can report several wrong sides.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

}  // namespace engine::ui::testing
