#include "game/input/TubeController.h"

#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/TubeHead.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

// The controller drives a tube of the real prefab; the joystick's deflection is set by pointer
// notifications on a joystick whose range is 100 pixels around (0, 0).
class TubeControllerTest : public ::testing::Test {
protected:
    TubeControllerTest() {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Input");
        selection = go->AddComponent<TubeSelectionSystem>();
        auto* stick = engine::GameObject::Create("Joystick", go->transform());
        stick->AddComponent<engine::ui::RectTransform>();
        joystick = stick->AddComponent<engine::ui::Joystick>();
        controller = go->AddComponent<TubeController>();
        controller->SetUp(selection, joystick);
        batch.AddRoot(go);
        selection->Select(tube);
    }

    // A press at the centre and a drag to `offset` pixels.
    void Drag(const engine::Vector2& offset) {
        // One event serves both calls: the press goes out with the default position, then the drag
        // covers the whole offset in a single step, so position and delta are equal.
        engine::ui::PointerEventData e;
        controller->OnPointerDown(e);
        e.position = offset;
        e.delta = offset;
        e.dragging = true;
        claimed = controller->OnDrag(e);
    }

    // The tube's initialiser uses the scene, so the scene must be declared first; both exist
    // before the constructor body selects the tube.
    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    TubeSelectionSystem* selection = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    TubeController* controller = nullptr;
    bool claimed = false;
};

TEST_F(TubeControllerTest, SpeedAcceptsOnlyOneToTen) {
    for (float bad : {0.5f, 11.0f}) {
        controller->SetSpeed(bad);
        // A refused value leaves the speed as it was, here the starting 3, and is not clamped to 1
        // or 10.
        EXPECT_FLOAT_EQ(controller->Speed(), 3.0f);
    }
    for (float good : {1.0f, 10.0f}) {
        controller->SetSpeed(good);
        EXPECT_FLOAT_EQ(controller->Speed(), good);
    }
}

TEST_F(TubeControllerTest, ADragLocksTheSelectionUntilRelease) {
    Drag({0, 60});
    ASSERT_TRUE(joystick->IsDragged());
    EXPECT_TRUE(claimed);
    EXPECT_TRUE(selection->SelectionIsLocked());
    Tube* other = scene.AddTube(8, Vector3(3, 0, -TubeMovement::Height));
    selection->Select(other);
    EXPECT_EQ(selection->Selected(), tube);
    engine::ui::PointerEventData up;
    // The release is not claimed, although the drag was, yet it still lifts the lock.
    EXPECT_FALSE(controller->OnPointerUp(up));
    EXPECT_FALSE(selection->SelectionIsLocked());
}

TEST_F(TubeControllerTest, ABlockedGateIgnoresTheJoystickAndReleaseRestoresIt) {
    tube->Input()->Block();
    const Vector3 start = tube->Head()->Position();
    tube->Input()->SetInput(Vector3(0, 0.2f, 0));
    EXPECT_EQ(tube->Head()->Position(), start);
    tube->Input()->Release();
    tube->Input()->SetInput(Vector3(0, 0.2f, 0));
    // No frame runs between the input and the check, so SetInput has to move the head within the
    // call; half of the 0.2 step is enough to pass.
    EXPECT_GT(tube->Head()->Position().y, start.y + 0.1f);
}

TEST(TubeSelectionSystem, LockedOrUnchangedSelectionRaisesNothing) {
    TubeTestScene scene;
    Tube* a = scene.AddTube();
    Tube* b = scene.AddTube(8, Vector3(3, 0, -TubeMovement::Height));
    auto* selection = engine::GameObject::Create("Selection")->AddComponent<TubeSelectionSystem>();
    int selected = 0, deselected = 0;
    auto countSelections = selection->NewTubeSelected.Add([&](Tube*) { ++selected; });
    auto countDeselections = selection->TubeDeselected.Add([&] { ++deselected; });
    selection->Select(a);
    selection->Select(a);
    EXPECT_EQ(selected, 1);
    selection->LockSelection();
    selection->Select(b);
    selection->Deselect();
    EXPECT_EQ(selection->Selected(), a);
    selection->UnlockSelection();
    selection->Deselect();
    EXPECT_EQ(selection->Selected(), nullptr);
    EXPECT_EQ(deselected, 1);
}

}  // namespace

namespace {

// The same steering played at different frame rates: straight out, then a turn to the right.
engine::Vector3 HeadAfterSteering(float fps) {
    TubeTestScene scene;
    Tube* tube = scene.AddTube(8, engine::Vector3(0, 0, -TubeMovement::Height), engine::Vector3(0, 1, 0), 40.0f, 90.0f);
    const float dt = 1.0f / fps;
    // Half a second straight on, then a second to the right (whole frames at every rate).
    for (int i = 0; i < static_cast<int>(fps / 2); ++i) {
        // Steering is given before the frame it belongs to. At 4 frames a second this makes 2
        // steps of 0.25 s here and 4 below, at 60 it makes 30 and 60, so both rates steer for 0.5
        // s and then 1 s.
        TubeController::Drive(*tube, engine::Vector2(0, 1), dt, 3.0f);
        scene.engine.Frame(dt);
    }
    for (int i = 0; i < static_cast<int>(fps); ++i) {
        TubeController::Drive(*tube, engine::Vector2(1, 0), dt, 3.0f);
        scene.engine.Frame(dt);
    }
    return tube->Head()->Position();
}

TEST(TubeControllerDrive, TheSameSteeringEndsInTheSamePlaceAtAnyFrameRate) {
    const engine::Vector3 reference = HeadAfterSteering(60);
    for (float fps : {4.0f, 20.0f, 30.0f, 144.0f})
        EXPECT_LT(math::Distance(HeadAfterSteering(fps), reference), 0.1f) << fps << " frames a second";
}

}  // namespace
