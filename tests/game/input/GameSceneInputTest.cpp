// The real game scene, headless, played only through the interface event system's pointer
// calls: the floating joystick steers the selected tube, a tap picks a tube.
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/shop/ShopWindow.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeWaypoint.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1080, kHeight = 1920;
// Identifies the finger that works the joystick; one test adds a second finger with id 1.
constexpr int kPointer = 0;
// Radius of the joystick's background in pixels at the reference resolution.
constexpr float kJoystickRange = 160.0f;

// Tests call Load first, then drive the scene through events() and let frames pass with ctx.Step.
// The pointers are looked up in the loaded scene and not owned here. After manager->LoadLevel()
// the level member still points at the previous level, so the current one must be fetched from the
// manager.
class GameSceneInputTest : public ::testing::Test {
protected:
    // Loads the game scene with catalogue entry `levelIndex` as the saved level.
    void Load(int levelIndex) {
        engine::Camera::SetScreenSize(kWidth, kHeight);
        // The level number has to be saved before the scene loads, because the level that comes up
        // is chosen from it. It counts from 0, so Load(0) gives level one.
        Statistics::SetCurrentLevelNumber(levelIndex);
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(2);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        selection = ctx.engine.FindObjectOfType<TubeSelectionSystem>();
        joystick = ctx.engine.FindObjectOfType<engine::ui::Joystick>();
        // A failed ASSERT returns from the enclosing function without a value, which is why Load
        // must return void.
        ASSERT_TRUE(manager && manager->CurrentLevel() && selection && joystick && engine::Camera::main());
        level = manager->CurrentLevel();
    }

    // Converts a world point to the pixel position the pointer calls expect, dropping the depth
    // that the camera also returns.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }

    // Presses at `from` and drags to `from + offset` over a few frames.
    void PressAndDrag(const Vector2& from, const Vector2& offset) {
        // The pointer is left down at the end, so the caller decides when, or whether, the gesture
        // is released.
        events().PointerDown(kPointer, from);
        ctx.Step();
        for (int i = 1; i <= 4; ++i) {
            // Moves go out at a quarter, half, three quarters and all of the offset, one per
            // frame. An offset of (0, 100) gives 25, 50, 75 and 100 pixels above the press.
            events().PointerMove(kPointer, from + offset * (static_cast<float>(i) / 4.0f));
            ctx.Step();
        }
    }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    TubeSelectionSystem* selection = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    Level* level = nullptr;
};

TEST_F(GameSceneInputTest, DraggingTheJoystickTowardsTheExitCompletesLevelOneAndAdvancesTheCounters) {
    Load(0);
    bool completed = false;
    auto sub = manager->OnLevelCompleted.Add([&] { completed = true; });
    Tube* tube = level->Tubes().at(0);
    ASSERT_EQ(selection->Selected(), tube);
    TubeExit* exit = nullptr;
    ASSERT_TRUE(level->TryGetExit(tube, exit) && exit);
    const Vector3 start = tube->Head()->Position();

    // The press lands anywhere on the empty field; the drag points from the head to the exit
    // as the player sees them.
    const Vector2 toExit = ScreenOf(exit->Waypoint()->Position()) - ScreenOf(start);
    // At 1080 by 1920 this is the pixel (540, 576).
    const Vector2 press(kWidth * 0.5f, kHeight * 0.3f);
    // Dividing by the length keeps just the direction; scaling by the range then gives a drag of
    // 160 pixels, a full deflection however far away the exit is.
    PressAndDrag(press, toExit / glm::length(toExit) * kJoystickRange);
    EXPECT_TRUE(joystick->IsDragged());
    EXPECT_TRUE(selection->SelectionIsLocked());
    ctx.Step(10);
    EXPECT_GT(tube->Head()->Position().y, start.y + 0.3f) << "the head moves towards the exit";

    // The joystick is still held here, so the tube keeps being steered until it connects or the
    // limit of 600 is reached.
    EXPECT_TRUE(ctx.StepUntil([&] { return tube->IsConnectedToExit(); }, 600));
    events().PointerUp(kPointer, press);
    ctx.Step(2);
    EXPECT_FALSE(joystick->IsDragged());
    EXPECT_FALSE(selection->SelectionIsLocked());
    EXPECT_TRUE(completed);
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_EQ(Statistics::PlayerLevel(), 2);
    // Load set this number to 0, so completing the level has moved it on by one. The player's
    // level reads one higher because it is counted from 1.
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 1);
    // An error in the log fails the test even if every check above passed.
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The deflection is a fraction of the joystick's range, so 1 would be a drag of the full 160
// pixels.
struct ThresholdCase {
    float deflection;
    bool moves;
};

class JoystickThresholdTest : public GameSceneInputTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The two cases square to 0.04 and 0.09, so they pass while the threshold lies between those
// values. Changing the threshold beyond either means choosing new deflections.
TEST_P(JoystickThresholdTest, OnlyADeflectionWhoseSquareExceedsTheThresholdMovesTheTube) {
    Load(0);
    Tube* tube = level->Tubes().at(0);
    const Vector3 start = tube->Head()->Position();
    // Projecting a step of one world unit finds which way is up on the screen, without assuming
    // how the camera is turned.
    const Vector2 up = ScreenOf(start + Vector3(0, 1, 0)) - ScreenOf(start);
    // The drag is 32 pixels long for 0.2 and 48 pixels for 0.3.
    PressAndDrag(Vector2(kWidth * 0.5f, kHeight * 0.3f), up / glm::length(up) * (kJoystickRange * GetParam().deflection));
    EXPECT_NEAR(glm::length(joystick->Direction()), GetParam().deflection, 0.01f);
    ctx.Step(20);
    // The margin of 0.05 keeps tiny drift from counting as movement. Comparing with the expected
    // flag lets one line check both the moving and the still case.
    EXPECT_EQ(tube->Head()->Position().y > start.y + 0.05f, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Deflections, JoystickThresholdTest,
                         ::testing::Values(ThresholdCase{0.2f, false}, ThresholdCase{0.3f, true}));

TEST_F(GameSceneInputTest, ATapOnAnotherTubeSelectsItAndADragDoesNotSwitchTubes) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));  // two tubes side by side
    const std::vector<Tube*> tubes = level->Tubes();
    ASSERT_EQ(tubes.size(), 2u);
    ASSERT_EQ(selection->Selected(), tubes[0]);
    const Vector2 second = ScreenOf(tubes[1]->FirstSegment()->Position().EnterPosition);

    // Press and release at the same point with no move between them make this a tap and not a
    // joystick drag.
    events().PointerDown(kPointer, second);
    events().PointerUp(kPointer, second);
    ctx.Step();
    EXPECT_EQ(selection->Selected(), tubes[1]);

    // A joystick gesture that starts over the first tube keeps the second one selected.
    const Vector2 first = ScreenOf(tubes[0]->FirstSegment()->Position().EnterPosition);
    PressAndDrag(Vector2(kWidth * 0.5f, kHeight * 0.2f), Vector2(0, 100));
    // The joystick gesture is held by pointer 0 from a spot near the bottom while a second finger
    // presses on the first tube. The selection is checked with both still down, when the lock is
    // in force.
    events().PointerDown(1, first);
    ctx.Step();
    EXPECT_EQ(selection->Selected(), tubes[1]);
    events().PointerUp(1, first);
    events().PointerUp(kPointer, Vector2(kWidth * 0.5f, kHeight * 0.2f));
    ctx.Step();
}

TEST_F(GameSceneInputTest, ATapOnEmptyGroundSelectsNothingNew) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));
    const std::vector<Tube*> tubes = level->Tubes();
    // The first tube is selected after loading, so the check below shows that the tap left the
    // selection alone.
    const Vector2 empty = ScreenOf(Vector3(0, 5, -1.25f));
    events().PointerDown(kPointer, empty);
    events().PointerUp(kPointer, empty);
    ctx.Step();
    EXPECT_EQ(selection->Selected(), tubes[0]);
}

}  // namespace

namespace {

TEST_F(GameSceneInputTest, ALoadedLevelSelectsItsFirstTubeUnlessTheSelectionIsLocked) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));
    auto tapSecondTube = [&] {
        // The level is fetched through the manager each time, because this runs again after
        // LoadLevel has replaced it.
        const Vector2 at = ScreenOf(manager->CurrentLevel()->Tubes().at(1)->FirstSegment()->Position().EnterPosition);
        events().PointerDown(kPointer, at);
        events().PointerUp(kPointer, at);
        ctx.Step();
        ASSERT_EQ(selection->Selected(), manager->CurrentLevel()->Tubes().at(1));
    };
    // Moving the selection off the first tube makes the automatic choice after the reload visible.
    tapSecondTube();
    manager->LoadLevel();
    ctx.Step(2);
    ASSERT_NE(manager->CurrentLevel(), level);
    EXPECT_EQ(selection->Selected(), manager->CurrentLevel()->Tubes().at(0));

    // A lock that is not a gesture's (nothing is pressed) keeps the level start from choosing.
    tapSecondTube();
    selection->LockSelection();
    manager->LoadLevel();
    ctx.Step(2);
    // Just the absence of the first tube is checked, since the tube tapped before belonged to the
    // level that was replaced.
    EXPECT_NE(selection->Selected(), manager->CurrentLevel()->Tubes().at(0));
    EXPECT_TRUE(selection->SelectionIsLocked());
}

TEST_F(GameSceneInputTest, ALevelLoadInTheMiddleOfAJoystickGestureEndsItAndSelectsTheFirstTube) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));
    const Vector2 at = ScreenOf(level->Tubes().at(1)->FirstSegment()->Position().EnterPosition);
    events().PointerDown(kPointer, at);
    events().PointerUp(kPointer, at);
    ctx.Step();
    const Vector2 press(kWidth * 0.5f, kHeight * 0.2f);
    // No PointerUp follows in this test, so whatever ends the gesture has to come from the level
    // load.
    PressAndDrag(press, Vector2(0, 100));
    ASSERT_TRUE(selection->SelectionIsLocked());
    ASSERT_TRUE(joystick->IsDragged());

    manager->LoadLevel();
    ctx.Step(2);
    EXPECT_FALSE(joystick->IsDragged());
    // Unlike the lock taken by hand in the previous test, one that belongs to a gesture is lifted
    // by the load, which frees the first tube to be selected.
    EXPECT_FALSE(selection->SelectionIsLocked());
    EXPECT_EQ(selection->Selected(), manager->CurrentLevel()->Tubes().at(0));
    // The event system must forget the press as well, or the finger would still count as down in
    // the new level.
    EXPECT_FALSE(events().IsPointerPressed(kPointer));
}

}  // namespace

// A window opening over the board (the victory window after the last tube went in, the shop)
// takes the joystick away although the finger that steered is still down and moving.
TEST_F(GameSceneInputTest, AWindowOverTheBoardTakesTheJoystickAwayWhileTheFingerIsHeld) {
    Load(0);
    auto* ui = ctx.engine.FindObjectOfType<SceneUI>();
    auto* shop = ctx.engine.FindObjectOfType<ShopWindow>(true);
    ASSERT_TRUE(ui && ui->VictoryWindow() && shop);
    Tube* tube = level->Tubes().at(0);
    TubeExit* exit = nullptr;
    ASSERT_TRUE(level->TryGetExit(tube, exit) && exit);
    const Vector2 toExit = ScreenOf(exit->Waypoint()->Position()) - ScreenOf(tube->Head()->Position());
    const Vector2 press(kWidth * 0.5f, kHeight * 0.3f);
    const Vector2 held = press + toExit / glm::length(toExit) * kJoystickRange;
    PressAndDrag(press, held - press);
    ASSERT_TRUE(ctx.StepUntil([&] { return ui->VictoryWindow()->IsShown(); }, 900));
    for (int i = 0; i < 10; ++i) {  // the finger goes on moving
        events().PointerMove(kPointer, held + Vector2(3.0f * i, 0));
        ctx.Step();
    }
    EXPECT_FALSE(joystick->IsPressed()) << "the joystick stays over the victory window";
    EXPECT_FALSE(joystick->IsDragged());
    events().PointerUp(kPointer, held);
    ctx.Step();

    // The shop, opened while a finger steers on the next level.
    manager->LoadLevel();
    ctx.Step(3);
    PressAndDrag(press, Vector2(0, kJoystickRange));
    ASSERT_TRUE(joystick->IsDragged());
    shop->Enable(true);
    events().PointerMove(kPointer, press + Vector2(0, kJoystickRange * 0.5f));
    ctx.Step(2);
    EXPECT_FALSE(joystick->IsPressed()) << "the joystick stays over the shop";
    events().PointerUp(kPointer, press);
    ctx.Step();
}
