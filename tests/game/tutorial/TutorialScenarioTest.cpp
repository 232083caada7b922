// The five tutorial levels in the real game scene, played only through the pointer router (the
// interface event system's presses, drags and releases): each hint shows and goes at its
// scripted moment, and each analytics step is sent once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/services/MyPoliciesPopUp.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeWaypoint.h"
#include "game/tutorial/MyTrigger.h"
#include "game/tube/BoardEdges.h"
#include "game/tutorial/TutorialCaptionView.h"
#include "game/tutorial/TutorialPart.h"
#include "game/tutorial/TutorialSystem.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Tutorial::TutorialSystem;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kPointer = 0;
constexpr float kJoystickRange = 160.0f;
// The point (540, 480), where a steering finger goes down and is lifted. Deflection is measured
// from here, so a full push straight up puts the finger at (540, 640).
const Vector2 kPress(kWidth * 0.5f, kHeight * 0.25f);

class TutorialScenarioTest : public ::testing::Test {
protected:
    // Takes a zero-based index, so Load(0) gives level number 1. The number is set before the
    // scene loads because the level is already built when LoadScene and the two steps are done.
    void Load(int levelIndex) {
        engine::Camera::SetScreenSize(kWidth, kHeight);
        Statistics::SetCurrentLevelNumber(levelIndex);
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(2);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        selection = ctx.engine.FindObjectOfType<TubeSelectionSystem>();
        ASSERT_TRUE(manager && manager->CurrentLevel() && selection);
        Pick();
    }
    // As the restart button does it: the old level is gone before the new one's first
    // physics step (a button press comes after that frame's physics).
    void Reload() {
        manager->UnloadLevel(true);
        manager->LoadLevel();
        ctx.Step(2);
        Pick();
    }
    // Must run again after each reload, since the level and tutorial found earlier belong to the
    // unloaded level. The manager and the selection system are kept. A tube pointer taken by a
    // test goes stale in the same way.
    void Pick() {
        level = manager->CurrentLevel();
        tutorial = ctx.engine.FindObjectOfType<TutorialSystem>();
    }

    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }

    // Whether hint `i`'s art is drawn now.
    bool Shown(int i) const {
        // Reads the art object's own active flag, and a missing art child counts as not shown.
        engine::Transform* art = level->transform()->Find("Hint" + std::to_string(i) + "/Art");
        return art && art->gameObject()->activeSelf();
    }
    int Sent(const std::string& step) const {
        int n = 0;
        // Whole lines are compared, including the underscore that the log puts after the step
        // name, so a step cannot match a longer one that starts alike.
        for (const auto& line : ctx.log.Lines()) n += line.text == "Analytics - Tutorial: " + step + "_";
        return n;
    }
    Tube* TubeNamed(const std::string& name) const {
        for (Tube* t : level->Tubes())
            if (t->gameObject()->name() == name) return t;
        return nullptr;
    }
    Tutorial::MyTrigger* Trigger(const std::string& name) const {
        engine::Transform* t = level->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<Tutorial::MyTrigger>() : nullptr;
    }

    // Holds a finger down at kPress and deflects the joystick, frame by frame, from the
    // selected tube's head towards `target` (or away from the head's facing when `back`),
    // until `done` holds. The finger stays down.
    bool Steer(const Vector3& target, const std::function<bool()>& done, int maxFrames = 900, bool back = false) {
        if (!pressed) {
            events().PointerDown(kPointer, kPress);
            ctx.Step();
            pressed = true;
        }
        for (int i = 0; i < maxFrames; ++i) {
            Tube* tube = selection->Selected();
            if (!tube) return false;
            const Vector3 head = tube->Head()->Position();
            Vector2 dir = back ? ScreenOf(head) - ScreenOf(head + tube->Head()->transform()->forward())
                               : ScreenOf(target) - ScreenOf(head);
            if (glm::length(dir) > 1e-3f) dir = dir / glm::length(dir);
            events().PointerMove(kPointer, kPress + dir * kJoystickRange);
            ctx.Step();
            if (done()) return true;
        }
        return false;
    }
    bool SteerHome(Tube* tube) {
        TubeExit* exit = nullptr;
        if (!level->TryGetExit(tube, exit) || !exit) return false;
        return Steer(exit->Waypoint()->Position(), [tube] { return tube->IsConnectedToExit(); });
    }
    // Plays hint `i`'s gesture as shown (the hand's swipe, as the player sees it on the
    // screen) with the joystick for a third of a second; how far the head went.
    float PlayTheHintsGesture(int i, Tube* tube) {
        engine::Transform* swipe = level->transform()->Find("Hint" + std::to_string(i) + "/Art/Swipe");
        if (!swipe) return -1;
        Vector2 dir = ScreenOf(swipe->position() + swipe->up()) - ScreenOf(swipe->position());
        dir = dir / glm::length(dir);
        const Vector3 before = tube->Head()->Position();
        events().PointerDown(kPointer, kPress);
        ctx.Step();
        for (int f = 1; f <= 20; ++f) {
            events().PointerMove(kPointer, kPress + dir * (kJoystickRange * std::min(1.0f, f / 4.0f)));
            ctx.Step();
        }
        const float moved = glm::length(tube->Head()->Position() - before);
        Release();
        return moved;
    }
    // The caption's words lie wholly above the board's top rim or wholly below its bottom one.
    bool CaptionClearOfTheRim() {
        auto* view = ctx.engine.FindObjectOfType<Tutorial::TutorialCaptionView>();
        auto* board = level->gameObject()->GetComponentInChildren<BoardEdges>();
        engine::Bounds b;
        if (!view || !view->IsShown() || !board || !board->BoardBounds(b)) return false;
        engine::ui::Canvas::UpdateAllLayouts();
        const auto r = view->GetComponent<engine::ui::RectTransform>()->screenRect();
        const float top = ScreenOf({b.center().x, b.max.y, b.min.z}).y;
        const float bottom = ScreenOf({b.center().x, b.min.y, b.min.z}).y;
        return r.y >= top || r.y + r.height <= bottom;
    }
    void Release() {
        events().PointerUp(kPointer, kPress);
        pressed = false;
        ctx.Step(2);
    }
    void Tap(const Vector2& at) {
        events().PointerDown(kPointer, at);
        ctx.Step();
        events().PointerUp(kPointer, at);
        ctx.Step(2);
    }
    // Presses on the path's first point, drags the finger along it a point a frame, lets go.
    void Swipe(const std::vector<Vector2>& path) {
        events().PointerDown(kPointer, path.front());
        ctx.Step();
        for (const Vector2& p : path) {
            events().PointerMove(kPointer, p);
            ctx.Step();
        }
        ctx.Step(10);
        events().PointerUp(kPointer, path.back());
        ctx.Step(2);
    }
    void Swipe(const Vector2& from, const Vector2& to, int frames = 30) {
        std::vector<Vector2> path;
        for (int i = 1; i <= frames; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / frames));
        path.insert(path.begin(), from);
        Swipe(path);
    }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    TubeSelectionSystem* selection = nullptr;
    Level* level = nullptr;
    TutorialSystem* tutorial = nullptr;
    // True from the press in Steer until Release.
    bool pressed = false;
};

TEST_F(TutorialScenarioTest, LevelOneShowsTheSteeringHintUntilTheTubeReachesItsTriggerAndADragStopsIt) {
    Load(0);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(level->Number(), 1);
    EXPECT_TRUE(Shown(0));
    Tube* tube = level->Tubes().at(0);
    const float start = tube->Head()->Position().y;
    ASSERT_TRUE(Steer(Vector3(0, 3, -1.25f), [&] { return tube->Head()->Position().y > start + 0.1f; }));
    EXPECT_FALSE(Shown(0)) << "a drag stops the hint";
    Release();
    EXPECT_TRUE(Shown(0)) << "letting go starts it again while the tutorial runs";
    EXPECT_EQ(Sent("Tutorial1_stage_1"), 0);

    ASSERT_TRUE(SteerHome(tube));
    // Checked before the finger lifts: the step is sent during the drag, by the trigger on the
    // way.
    EXPECT_EQ(Sent("Tutorial1_stage_1"), 1);
    Release();
    EXPECT_FALSE(Shown(0)) << "a finished step stays hidden after the finger lifts";
    EXPECT_TRUE(tutorial->IsCompleted());
}

TEST_F(TutorialScenarioTest, LevelTwoAsksForTheSecondTubeOnceTheFirstIsHome) {
    Load(1);
    Tube* red = TubeNamed("TubeRed");
    Tube* blue = TubeNamed("TubeBlue");
    ASSERT_TRUE(red && blue && tutorial);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));

    // Picking the first tube while the first hint shows moves nothing on.
    Tap(ScreenOf(red->FirstSegment()->transform()->position()));
    EXPECT_EQ(tutorial->CurrentPartIndex, 0);
    EXPECT_TRUE(Shown(0));

    ASSERT_TRUE(SteerHome(red));
    Release();
    // Bringing the first tube home sends two steps together, before the blue tube has been
    // touched.
    EXPECT_EQ(Sent("Tutorial2_stage_1"), 1);
    EXPECT_EQ(Sent("Tutorial2_stage_2"), 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1)) << "tap the blue tube";

    Tap(ScreenOf(blue->FirstSegment()->transform()->position()));
    // Fatal on purpose, because SteerHome drives the selected tube: with red still selected, the
    // blue tube would never reach its exit.
    ASSERT_EQ(selection->Selected(), blue);
    EXPECT_EQ(Sent("Tutorial2_stage_3"), 1);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "steer it home";

    ASSERT_TRUE(SteerHome(blue));
    Release();
    EXPECT_EQ(Sent("Tutorial2_stage_4"), 1);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(level->IsCompleted());
    // Counted again at the end: a sum of 3 shows that finishing the level repeated none of the
    // earlier steps.
    EXPECT_EQ(Sent("Tutorial2_stage_1") + Sent("Tutorial2_stage_2") + Sent("Tutorial2_stage_3"), 3);
}

TEST_F(TutorialScenarioTest, LevelTwoSkipsTheSecondTubesHintsWhenItMovedFirst) {
    Load(1);
    Tube* red = TubeNamed("TubeRed");
    Tube* blue = TubeNamed("TubeBlue");
    ASSERT_TRUE(red && blue && tutorial);
    Tap(ScreenOf(blue->FirstSegment()->transform()->position()));
    ASSERT_EQ(selection->Selected(), blue);
    ASSERT_TRUE(SteerHome(blue));
    Release();
    Tap(ScreenOf(red->FirstSegment()->transform()->position()));
    ASSERT_TRUE(SteerHome(red));
    Release();
    // The first step still counts when red goes home last. The other three belong to the blue
    // tube's hints, which have nothing left to ask for.
    EXPECT_EQ(Sent("Tutorial2_stage_1"), 1);
    for (const char* step : {"Tutorial2_stage_2", "Tutorial2_stage_3", "Tutorial2_stage_4"}) EXPECT_EQ(Sent(step), 0) << step;
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(TutorialScenarioTest, LevelThreeCollectsTheCoinBacksOutAndRoundsTheWall) {
    Load(2);
    Tube* tube = level->Tubes().at(0);
    Tutorial::MyTrigger* back = Trigger("BackTrigger");
    ASSERT_TRUE(tube && back && tutorial);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(back->gameObject()->activeSelf()) << "the way back cannot be taken before the coin";

    ASSERT_TRUE(Steer(Vector3(-1.5f, 0, -1.25f), [&] { return Sent("Tutorial3_stage_2") == 1; }));
    Release();
    EXPECT_EQ(Sent("Tutorial3_stage_1"), 1);
    EXPECT_EQ(Sent("Tutorial3_stage_3"), 0) << "driving forward over the back trigger did not count";
    EXPECT_TRUE(back->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(1)) << "drag back";

    ASSERT_TRUE(Steer({}, [&] { return Sent("Tutorial3_stage_3") == 1; }, 600, true));
    Release();
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "round the wall";
    // Back in its anchor only straight out moves the tube: the hint shows a move that works.
    EXPECT_GT(PlayTheHintsGesture(2, tube), 0.2f) << "the hint's gesture does not move the tube from where it is";

    ASSERT_TRUE(Steer(Vector3(2.6f, -0.6f, -1.25f), [&] { return tube->Head()->Position().x > 2.0f; }));
    ASSERT_TRUE(Steer(Vector3(2.6f, 1.2f, -1.25f), [&] { return tube->Head()->Position().y > 0.8f; }));
    ASSERT_TRUE(SteerHome(tube));
    Release();
    EXPECT_EQ(Sent("Tutorial3_stage_4"), 1);
    EXPECT_FALSE(Shown(2));
    for (const char* step : {"Tutorial3_stage_1", "Tutorial3_stage_2", "Tutorial3_stage_3"}) EXPECT_EQ(Sent(step), 1) << step;
}

struct PhoneCase {
    int width, height;
};
class TutorialCaptionOnPhones : public TutorialScenarioTest, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(TutorialCaptionOnPhones, TheCaptionStaysClearOfTheBoardsRim) {
    for (int index : {0, 2, 3}) {
        engine::Camera::SetScreenSize(GetParam().width, GetParam().height);
        Statistics::SetCurrentLevelNumber(index);
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(3);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        level = manager->CurrentLevel();
        ASSERT_TRUE(level);
        EXPECT_TRUE(CaptionClearOfTheRim()) << "tutorial level " << index + 1;
    }
}

TEST_F(TutorialScenarioTest, AWonLevelsCaptionGoesWithItsHintsNoMoreToTeach) {
    Load(2);
    auto* view = ctx.engine.FindObjectOfType<Tutorial::TutorialCaptionView>();
    ASSERT_TRUE(view && view->IsShown());
    level->Complete();  // skipped with a video
    ctx.Step(2);
    EXPECT_FALSE(view->IsShown()) << "the caption peeks out round the victory window";
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialCaptionOnPhones,
                         ::testing::Values(PhoneCase{390, 844}, PhoneCase{360, 640}, PhoneCase{540, 960}, PhoneCase{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST_F(TutorialScenarioTest, LevelFourEndsItsHintWhenTheBarIsTurned) {
    Load(3);
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(Shown(0));
    engine::Transform* bar = level->transform()->Find("Gate/Bar");
    ASSERT_TRUE(bar);
    // Grab the bar near its free end and sweep the finger a quarter-turn round the pivot.
    const Vector3 pivot = bar->position() - Vector3(1.5f, 0, 0);
    std::vector<Vector2> path;
    // 26 points from 0 to 100 degrees, ten past the quarter-turn, at 2.4 from the pivot. As the
    // pivot is 1.5 left of the bar's centre, the grab lands 0.9 to the right of that centre.
    for (float a = 0; a <= 100.0f; a += 4.0f) {
        const float r = glm::radians(a);
        path.push_back(ScreenOf(pivot + Vector3(2.4f * std::cos(r), 2.4f * std::sin(r), 0)));
    }
    Swipe(path);
    EXPECT_EQ(Sent("Tutorial4_stage_1"), 1);
    EXPECT_FALSE(Shown(0));
    ASSERT_TRUE(SteerHome(level->Tubes().at(0)));
    Release();
    EXPECT_TRUE(level->IsCompleted());
}

TEST_F(TutorialScenarioTest, LevelFiveEndsItsHintAtEitherSideAndSilencesTheOther) {
    Load(4);
    ASSERT_TRUE(tutorial);
    Tutorial::MyTrigger* left = Trigger("MovableLeftTrigger");
    Tutorial::MyTrigger* right = Trigger("MovableRightTrigger");
    engine::Transform* block = level->transform()->Find("Block/Block");
    ASSERT_TRUE(left && right && block);
    EXPECT_TRUE(Shown(0));
    const Vector3 at = block->position();
    Swipe(ScreenOf(at), ScreenOf(at + Vector3(2.5f, 0, 0)));
    EXPECT_GT(block->position().x, 1.5f);
    EXPECT_EQ(Sent("Tutorial5_stage_1"), 1);
    EXPECT_FALSE(Shown(0));
    // Reaching the right side switches off both triggers, which is why the sweep to the left below
    // can report nothing.
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
    // Back across to the other side: nothing more is reported.
    Swipe(ScreenOf(block->position()), ScreenOf(block->position() + Vector3(-5.0f, 0, 0)));
    EXPECT_EQ(Sent("Tutorial5_stage_1"), 1);
    ASSERT_TRUE(SteerHome(level->Tubes().at(0)));
    Release();
    EXPECT_TRUE(level->IsCompleted());
}

TEST_F(TutorialScenarioTest, ARestartedStepSendsNoSecondEventAndACompletedLevelRunsNoScript) {
    Load(0);
    Tube* tube = level->Tubes().at(0);
    // Ends on the step being sent, not on reaching the exit, so the level is still uncompleted
    // when it is restarted.
    ASSERT_TRUE(Steer(Vector3(0, 3, -1.25f), [&] { return Sent("Tutorial1_stage_1") == 1; }));
    Release();
    // Restart before completing: the hint is back, its step is not sent again.
    Reload();
    EXPECT_TRUE(Shown(0));
    tube = level->Tubes().at(0);
    ASSERT_TRUE(SteerHome(tube));
    Release();
    EXPECT_EQ(Sent("Tutorial1_stage_1"), 1);
    ASSERT_TRUE(tutorial->IsCompleted());

    // Played again after its completion: no script, no hint.
    Statistics::SetCurrentLevelNumber(0);
    // The level number was set back to 0 first, so this loads the completed level again and not a
    // later one.
    Reload();
    EXPECT_FALSE(tutorial->IsEnabled);
    EXPECT_FALSE(Shown(0));
    // Ten more frames rule out a hint that merely appears late.
    ctx.Step(10);
    EXPECT_FALSE(Shown(0));
}

TEST_F(TutorialScenarioTest, TheConsentPopUpHoldsTheFirstHintUntilItIsAccepted) {
    Load(0);
    auto* holder = engine::GameObject::Create("PopUp");
    auto* popUp = holder->AddComponent<Corvanta::Scripts::PolicesPopUp::MyPoliciesPopUp>();
    // The first load ran without the pop-up. Reloading makes the tutorial start afresh with the
    // pop-up already in the scene.
    Reload();
    ctx.Step(5);
    EXPECT_FALSE(Shown(0)) << "held while the pop-up is open";
    popUp->Accepted.Raise();
    ctx.Step(2);
    EXPECT_TRUE(Shown(0));
}

}  // namespace
