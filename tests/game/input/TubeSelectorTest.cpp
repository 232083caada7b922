/*
 * Checks which screen presses pick a tube. The fixture puts two tubes in front of a camera, turns
 * world positions into screen points through that camera and hands them to the selector, whose
 * return value says whether it claimed the press. The tests compare that answer with the tube held
 * by the selection system, and some also with the number of selection events, so a refused press
 * must leave the selection as it was.
 */
#include "game/input/TubeSelector.h"

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "game/input/TubeSelectionSystem.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

const Vector3 kAhead(0, 1, 0);

// Two tubes side by side on the test ground, seen by a camera straight in front of it; taps
// are the screen points of world positions.
class TubeSelectorTest : public ::testing::Test {
protected:
    std::vector<engine::Subscription> subscriptions;
    TubeSelectorTest() {
        engine::Camera::SetScreenSize(1080, 1920);
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition(Vector3(0, 0, -20));
        camera->AddComponent<engine::Camera>();
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Input");
        selection = go->AddComponent<TubeSelectionSystem>();
        selector = go->AddComponent<TubeSelector>();
        selector->SetUp(nullptr, selection, engine::LayerMask{1 << LayersIds::Ground});
        batch.AddRoot(go);
        // Counts events rather than taps, so a claimed tap on the tube already selected can be
        // seen to raise nothing.
        subscriptions.push_back(selection->NewTubeSelected.Add([this](Tube*) { ++selections; }));
    }

    bool TapAt(const Vector3& world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        engine::ui::PointerEventData e;
        e.position = e.pressPosition = engine::Vector2(p.x, p.y);
        return selector->OnPointerDown(e);
    }
    bool TapOn(Tube* tube) { return TapAt(tube->FirstSegment()->Position().EnterPosition); }

    TubeTestScene scene;
    Tube* a = scene.AddTube(8, Vector3(-3, 0, -TubeMovement::Height));
    Tube* b = scene.AddTube(8, Vector3(3, 0, -TubeMovement::Height));
    TubeSelectionSystem* selection = nullptr;
    TubeSelector* selector = nullptr;
    int selections = 0;
};

TEST_F(TubeSelectorTest, ATapNearATubeSelectsItAndClaimsThePressEvenWhenAlreadySelected) {
    EXPECT_TRUE(TapOn(b));
    EXPECT_EQ(selection->Selected(), b);
    EXPECT_TRUE(TapOn(b));
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(TapOn(a));
    EXPECT_EQ(selection->Selected(), a);
}

TEST_F(TubeSelectorTest, PressesThatPickNoTubeAreNotClaimed) {
    // This raises the one event counted at the end; neither tap below may add another.
    selection->Select(a);
    // Empty ground, far from both tubes.
    EXPECT_FALSE(TapAt(Vector3(0, 6, -TubeMovement::Height)));
    // No ground in the mask: even a tap on a tube finds nothing to project onto.
    selector->SetUp(nullptr, selection, engine::LayerMask{1 << LayersIds::Bridges});
    EXPECT_FALSE(TapOn(b));
    EXPECT_EQ(selection->Selected(), a);
    EXPECT_EQ(selections, 1);
}

TEST_F(TubeSelectorTest, ALockedSelectionRefusesTheTapWithoutClaimingIt) {
    selection->Select(a);
    selection->LockSelection();
    EXPECT_FALSE(TapOn(b));
    EXPECT_EQ(selection->Selected(), a);
    selection->UnlockSelection();
    // The same tap now works, so the lock alone was the reason for the refusal.
    EXPECT_TRUE(TapOn(b));
}

TEST_F(TubeSelectorTest, AConnectedTubeCannotBePicked) {
    selection->Select(a);
    b->Movement()->Move(kAhead * 1.6f);
    const Vector3 end = b->Movement()->Waypoints()[0].ExitPosition;
    b->Movement()->MoveToExit(scene.AddExit(end + Vector3(0.3f, 1.2f, 0), kAhead));
    // The exit lies 1.2 ahead of the waypoint's end and 0.3 to the side. If the tube did not
    // connect within 1200 frames, a refused tap would prove nothing, so the test stops here.
    ASSERT_TRUE(scene.engine.RunUntil([&] { return b->IsConnectedToExit(); }, 1200, TubeTestScene::dt));
    EXPECT_FALSE(TapOn(b));
    EXPECT_EQ(selection->Selected(), a);
}

}  // namespace
