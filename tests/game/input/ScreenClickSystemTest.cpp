#include "game/input/ScreenClickSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"

namespace {

using engine::ui::PointerEventData;

// An input system that records what it was offered and claims what it is told to.
class RecordingSystem : public ScreenClickableSystem {
public:
    bool OnDrag(PointerEventData&) override { return Note("drag", claimDrag); }
    bool OnPointerDown(PointerEventData&) override { return Note("down", claimDown); }
    bool OnPointerUp(PointerEventData&) override { return Note("up", false); }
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
    ScreenClickSystemTest() {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Router");
        zone = go->AddComponent<ScreenClickZone>();
        router = go->AddComponent<ScreenClickSystem>();
        router->SetClickZone(zone);
        for (const char* name : {"a", "b", "c"}) {
            auto* s = go->AddComponent<RecordingSystem>();
            s->name = name;
            s->log = &log;
            systems.push_back(s);
            router->AddSystem(s);
        }
        batch.AddRoot(go);
        router->UserInteracted.Add([this] { ++interactions; });
    }

    engine::Engine engine;
    ScreenClickZone* zone = nullptr;
    ScreenClickSystem* router = nullptr;
    std::vector<RecordingSystem*> systems;
    std::vector<std::string> log;
    int interactions = 0;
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
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:up", "c:up"}));
    EXPECT_EQ(interactions, 1);
}

TEST_F(ScreenClickSystemTest, AClaimedDragNotifiesOnEveryMovement) {
    systems[1]->claimDrag = true;
    zone->OnDrag(e);
    zone->OnDrag(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:drag", "b:drag", "c:up", "a:drag", "b:drag", "c:up"}));
    EXPECT_EQ(interactions, 2);
}

TEST_F(ScreenClickSystemTest, AReleaseReachesEverySystem) {
    systems[0]->claimDown = true;
    zone->OnPointerDown(e);
    log.clear();
    zone->OnPointerUp(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:up", "b:up", "c:up"}));
    EXPECT_EQ(interactions, 1);
}

}  // namespace
