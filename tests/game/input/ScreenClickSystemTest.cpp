#include "game/input/ScreenClickSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"

namespace {

using engine::ui::PointerEventData;

// An input system that records what it was offered and claims what it is told to.
class RecordingSystem : public ScreenClickableSystem {
public:
    bool OnDrag(PointerEventData&) override { return Note("drag", claimDrag); }
    bool OnPointerDown(PointerEventData&) override { return Note("down", claimDown); }
    // A release is never claimed here, as every system is expected to receive it.
    bool OnPointerUp(PointerEventData&) override { return Note("up", false); }
    // Entries look like "a:down". The log pointer is used without a check, so it has to be set
    // before any event arrives.
    bool Note(const char* what, bool claim) {
        (*log).push_back(name + ":" + what);
        return claim;
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
    bool claimDown = false, claimDrag = false;
};

class ScreenClickSystemTest : public ::testing::Test {
protected:
    std::vector<engine::Subscription> subscriptions;
    ScreenClickSystemTest() {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Router");
        zone = go->AddComponent<ScreenClickZone>();
        router = go->AddComponent<ScreenClickSystem>();
        router->SetClickZone(zone);
        // The order of AddSystem is the order of asking, so "behind" in these tests means later in
        // a, b, c.
        for (const char* name : {"a", "b", "c"}) {
            auto* s = go->AddComponent<RecordingSystem>();
            s->name = name;
            s->log = &log;
            systems.push_back(s);
            router->AddSystem(s);
        }
        batch.AddRoot(go);
        subscriptions.push_back(router->UserInteracted.Add([this] { ++interactions; }));
    }

    engine::Engine engine;
    ScreenClickZone* zone = nullptr;
    ScreenClickSystem* router = nullptr;
    std::vector<RecordingSystem*> systems;
    std::vector<std::string> log;
    int interactions = 0;
    // Left at its defaults, because the recording systems ignore where the pointer is.
    PointerEventData e;
};

TEST_F(ScreenClickSystemTest, AnUnclaimedPressReachesEverySystemAndSendsNoReleases) {
    zone->OnPointerDown(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "c:down"}));
    EXPECT_EQ(interactions, 0);
}

TEST_F(ScreenClickSystemTest, AClaimedPressStopsThereAndReleasesTheSystemsBehind) {
    systems[0]->claimDown = true;
    zone->OnPointerDown(e);
    // The systems behind get a release without ever having been offered this press, so a system
    // must cope with an up that has no matching down.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:up", "c:up"}));
    EXPECT_EQ(interactions, 1);
}

TEST_F(ScreenClickSystemTest, AClaimedDragNotifiesOnEveryMovement) {
    systems[1]->claimDrag = true;
    zone->OnDrag(e);
    zone->OnDrag(e);
    // The claim is not remembered between movements: a is asked again each time, and c is released
    // again each time.
    EXPECT_EQ(log, (std::vector<std::string>{"a:drag", "b:drag", "c:up", "a:drag", "b:drag", "c:up"}));
    EXPECT_EQ(interactions, 2);
}

TEST_F(ScreenClickSystemTest, AReleaseReachesEverySystemWhetherOrNotTheGestureWasClaimed) {
    for (bool claimed : {true, false}) {
        systems[0]->claimDown = claimed;
        // Both rounds use the same fixture, so the counter starts over for each.
        interactions = 0;
        zone->OnPointerDown(e);
        // Drops the entries of the press so that just the release is compared.
        log.clear();
        zone->OnPointerUp(e);
        EXPECT_EQ(log, (std::vector<std::string>{"a:up", "b:up", "c:up"})) << "claimed " << claimed;
        // The one interaction comes from the claimed press; the release adds none.
        EXPECT_EQ(interactions, claimed ? 1 : 0);
    }
}

TEST_F(ScreenClickSystemTest, AnUnclaimedPressLeavesTheFollowingDragFreeToBeClaimed) {
    systems[2]->claimDrag = true;
    zone->OnPointerDown(e);
    zone->OnDrag(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "c:down", "a:drag", "b:drag", "c:drag"}));
    EXPECT_EQ(interactions, 1);
}

TEST_F(ScreenClickSystemTest, TheInteractionIsAnnouncedBeforeTheSystemsBehindAreReleased) {
    auto logInteraction = router->UserInteracted.Add([this] { log.push_back("interacted"); });
    systems[1]->claimDown = true;
    systems[0]->claimDrag = true;
    zone->OnPointerDown(e);
    zone->OnDrag(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "interacted", "c:up", "a:drag", "interacted",
                                             "b:up", "c:up"}));
}

// The router behind a real interface: the touch surface fills the screen under a button and a
// window, and the host's pointer calls go through the event system.
class ScreenClickSurfaceTest : public ::testing::Test {
protected:
    std::vector<engine::Subscription> subscriptions;
    ScreenClickSurfaceTest() {
        engine::Camera::SetScreenSize(1080, 1920);
        auto* canvas = engine::ui::RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<engine::ui::Canvas>();
        // The surface is added before the button and the window, which puts it beneath them where
        // they overlap.
        auto* surface = Element("Surface", canvas, {0, 0}, {1, 1}, {0, 0});
        zone = surface->gameObject()->AddComponent<ScreenClickZone>();
        auto* button = Element("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
        subscriptions.push_back(button->gameObject()->AddComponent<engine::ui::Button>()->onClick.Add([this] { ++clicks; }));
        // Anchors up to a quarter of the height make the window cover the bottom 480 of 1920
        // pixels.
        window = Element("Window", canvas, {0, 0}, {1, 0.25f}, {0, 0})->gameObject()->AddComponent<engine::ui::CanvasGroup>();

        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Router");
        router = go->AddComponent<ScreenClickSystem>();
        router->SetClickZone(zone);
        system = go->AddComponent<RecordingSystem>();
        system->name = "s";
        system->log = &log;
        // Just presses are claimed, which does not stop later drags and the release from being
        // offered.
        system->claimDown = true;
        router->AddSystem(system);
        batch.AddRoot(go);
    }

    // With equal min and max anchors the size is the element's own; with anchors spread apart a
    // size of zero fills the area between them. The image gives the pointer something to hit.
    engine::ui::RectTransform* Element(const char* name, engine::ui::RectTransform* parent, engine::Vector2 min,
                                       engine::Vector2 max, engine::Vector2 size) {
        auto* rt = engine::ui::RectTransform::Create(name, parent);
        rt->SetAnchors(min, max);
        rt->SetSizeDelta(size);
        rt->gameObject()->AddComponent<engine::ui::Image>();
        return rt;
    }

    void Tap(const engine::Vector2& p) {
        auto& events = engine::ui::EventSystem::current();
        events.PointerDown(0, p);
        // The move of 50 pixels is what produces the drag entry. It is small enough that a tap at
        // the button's centre, with 100 pixels of button above it, still ends on the button and
        // clicks.
        events.PointerMove(0, p + engine::Vector2(0, 50));
        events.PointerUp(0, p + engine::Vector2(0, 50));
        // Has the event system finish pending work before the log and clicks are read.
        events.Flush();
    }

    engine::Engine engine;
    ScreenClickZone* zone = nullptr;
    ScreenClickSystem* router = nullptr;
    RecordingSystem* system = nullptr;
    engine::ui::CanvasGroup* window = nullptr;
    std::vector<std::string> log;
    int clicks = 0;
};

TEST_F(ScreenClickSurfaceTest, TouchesOnButtonsAndShownWindowsNeverReachTheSystems) {
    const engine::Vector2 onButton(540, 960), onWindow(540, 200), elsewhere(540, 1700);
    struct Case {
        bool windowShown;
        engine::Vector2 at;
        bool reachesSystems;
        int clicks;
    };
    const Case cases[] = {
        {true, onButton, false, 1},
        {true, onWindow, false, 0},
        {true, elsewhere, true, 0},
        {false, onWindow, true, 0},  // a hidden window lets touches through to the surface
    };
    for (const auto& c : cases) {
        // Alpha just changes how the window looks; whether it stops touches depends on the raycast
        // flag, so the three settings are changed together.
        window->SetAlpha(c.windowShown ? 1.0f : 0.0f);
        window->SetBlocksRaycasts(c.windowShown);
        window->SetInteractable(c.windowShown);
        // The rows share one interface, so the log and the click count are reset before each tap.
        log.clear();
        clicks = 0;
        Tap(c.at);
        const std::vector<std::string> expected =
            c.reachesSystems ? std::vector<std::string>{"s:down", "s:drag", "s:up"} : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << "at " << c.at.x << ", " << c.at.y << (c.windowShown ? " shown" : " hidden");
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
