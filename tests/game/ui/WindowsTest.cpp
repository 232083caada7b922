// The windows as their templates build them: showing and hiding through the canvas group,
// the captions, the progress bar and the victory window's timed buttons.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelProgress.h"
#include "game/core/Statistics.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LosingWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/support/GameContext.h"

namespace {

// Instantiates the real window prefabs under a bare canvas and calls the windows' own methods,
// stepping frames to let fades and timers run. The context is the first member, so it exists
// before the constructor body sets the screen size and builds the canvas. Delays are checked at 60
// frames a second, with a few frames of margin around each due time.
class WindowsTest : public ::testing::Test {
protected:
    WindowsTest() {
        engine::Camera::SetScreenSize(1080, 1920);
        auto* rt = engine::ui::RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<engine::ui::Canvas>();
        rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        canvas = rt->transform();
    }

    // Loads a window prefab and returns the T on its root object. The result is null when the
    // prefab is missing or its root has no T, so callers assert on it before use. A missing prefab
    // is reported with EXPECT, because gtest's fatal ASSERT needs a function returning void.
    template <typename T>
    T* Window(const std::string& file) {
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/ui/" + file);
        EXPECT_TRUE(prefab) << file;
        if (!prefab) return nullptr;
        engine::GameObject* go = engine::Instantiate(prefab, canvas);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A null button counts as hidden.
    static bool Active(MyButton* b) { return b && b->gameObject()->activeSelf(); }

    gametest::GameContext ctx;
    engine::Transform* canvas = nullptr;
};

TEST_F(WindowsTest, EnableSwitchesTouchesAtOnceAndTheWindowEasesInWhileHidingIsInstant) {
    auto* window = Window<GameWindow>("gameWindow.json");
    ASSERT_TRUE(window);
    engine::ui::CanvasGroup* group = window->Group();
    std::vector<bool> raised;
    auto sub = window->OnEnableAll.Add([&](bool v) { raised.push_back(v); });

    window->Enable(true);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    EXPECT_LT(group->alpha(), 1.0f) << "the opacity rises over the show";
    ctx.Step(30);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    window->Enable(false);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));

    // Interactivity alone leaves the opacity and IsShown be.
    std::vector<bool> interactable;
    auto recordInteractable = window->OnEnableInteractable.Add([&](bool v) { interactable.push_back(v); });
    window->EnableInteractable(true);
    EXPECT_TRUE(group->interactable());
    EXPECT_FALSE(window->IsShown());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(interactable, std::vector<bool>{true});
}

TEST_F(WindowsTest, EnableWithADurationFadesTheOpacityOverThatTime) {
    auto* window = Window<LosingWindow>("losingWindow.json");
    ASSERT_TRUE(window);
    // Starts the fade from zero opacity.
    window->Enable(false);
    window->Enable(true, 1.0f);
    EXPECT_TRUE(window->Group()->blocksRaycasts());
    ctx.Step(30);
    // Thirty frames are half of the one-second fade, and out-quad gives 1 - (1 - 0.5)^2 = 0.75.
    // The tolerance absorbs a frame either way yet still rules out a linear fade, which would be
    // at 0.5.
    EXPECT_NEAR(window->Group()->alpha(), 0.75f, 0.1f) << "out-quad at half time";
    // Frame 61 in total, one past the end of the fade.
    ctx.Step(31);
    EXPECT_FLOAT_EQ(window->Group()->alpha(), 1.0f);
}

TEST_F(WindowsTest, TheGameWindowShowsTheLevelToPlayAndAnEmptyProgressBar) {
    Statistics::SetPlayerLevel(1);
    auto* window = Window<GameWindow>("gameWindow.json");
    ASSERT_TRUE(window);
    // 5 between 0 and 10 fills half the bar, which gives the reset below something to clear.
    window->UpdateProgressBar(LevelProgress(5, 0, 10));
    EXPECT_FLOAT_EQ(window->ProgressImage()->fillAmount(), 0.5f);
    window->Enable(true);
    EXPECT_EQ(window->CurrentLevelText()->text(), "LEVEL 1");
    EXPECT_FLOAT_EQ(window->ProgressImage()->fillAmount(), 0.0f) << "reset when shown";
    // 15 between 0 and 10 is a progress of 1.5, so the image has to cut it to 1.
    window->UpdateProgressBar(LevelProgress(15, 0, 10));
    EXPECT_FLOAT_EQ(window->ProgressImage()->fillAmount(), 1.0f) << "the fill is clamped, the progress is not";
    Statistics::SetPlayerLevel(2);
    // The window is still shown here; a repeated show brings the caption up to date without a hide
    // first.
    window->Enable(true);
    EXPECT_EQ(window->CurrentLevelText()->text(), "LEVEL 2");
}

TEST_F(WindowsTest, TheVictoryCaptionNamesTheLevelJustWon) {
    // The caption is one below the stored player level, which has already moved on by the time the
    // victory window opens.
    Statistics::SetPlayerLevel(2);  // advanced when level 1 was completed
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    // The delay has to be set before the first frame, which is when the window takes it over.
    window->SetShowDelay(0);
    ctx.Step();
    window->Enable(true);
    EXPECT_EQ(window->CompletedLevelNumberText()->text(), "LEVEL 1");
}

struct ShowDelayCase {
    float showDelay;
    // The delay times 60: 0.5 seconds is 30 frames.
    int framesUntilShown;  // 0: in the same frame as Enable(true)
};

class VictoryShowDelayTest : public WindowsTest, public ::testing::WithParamInterface<ShowDelayCase> {};

TEST_P(VictoryShowDelayTest, TheVictoryWindowOpensAfterItsShowDelayWithEveryButtonHidden) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    window->SetShowDelay(GetParam().showDelay);
    ctx.Step();  // its first frame takes the delay
    // Switched on beforehand so that the check at the end proves the show hides it, whatever state
    // the prefab left it in.
    window->ContinueButton()->gameObject()->SetActive(true);
    window->Enable(true);
    if (GetParam().framesUntilShown == 0) {
        EXPECT_TRUE(window->IsShown());
    } else {
        EXPECT_FALSE(window->IsShown());
        // Stops two frames short of the due time, then the next step goes one past it: 28 and 31
        // frames for a delay of 30.
        ctx.Step(GetParam().framesUntilShown - 2);
        EXPECT_FALSE(window->IsShown()) << "still waiting";
        ctx.Step(3);
        EXPECT_TRUE(window->IsShown());
    }
    EXPECT_FALSE(Active(window->ContinueButton()));
    EXPECT_FALSE(Active(window->RewardedButton()));
    EXPECT_FALSE(Active(window->NextButton()));
}

INSTANTIATE_TEST_SUITE_P(Delays, VictoryShowDelayTest,
                         ::testing::Values(ShowDelayCase{0.0f, 0}, ShowDelayCase{0.5f, 30}));

TEST_F(WindowsTest, AHideDoesNotCancelAPendingDelayedShow) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    window->SetShowDelay(0.5f);
    ctx.Step();
    window->Enable(true);
    window->Enable(false);
    // The show is due after 30 frames and still happens, although the hide came later than its
    // request. Code that wants the window to stay hidden can't rely on Enable(false) during the
    // wait.
    ctx.Step(35);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(WindowsTest, TheContinueButtonAppearsTwoSecondsAfterItsLatestRequest) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    window->SetShowDelay(0);
    ctx.Step();
    window->Enable(true);
    // Asking for the reward button also starts the two-second wait for the continue button.
    window->ShowRewardButton();
    EXPECT_TRUE(Active(window->RewardedButton())) << "the extra reward shows at once";
    ctx.Step(60);  // one second in, ask again
    EXPECT_FALSE(Active(window->ContinueButton()));
    window->ShowContinueButton();
    // 150 frames after the first request, whose 120 have run out. The button is still hidden
    // because the second request restarted the wait; 35 more frames make 125 since then.
    ctx.Step(90);
    EXPECT_FALSE(Active(window->ContinueButton())) << "1.5 s after the second request";
    ctx.Step(35);
    EXPECT_TRUE(Active(window->ContinueButton()));
}

TEST_F(WindowsTest, HidingAllButtonsDuringTheWaitCancelsTheContinueButton) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    ctx.Step();
    window->ShowContinueButton();
    ctx.Step(60);
    window->DisableAllButtons();
    // 180 frames since the request, well past the 120 at which the button was due.
    ctx.Step(120);
    EXPECT_FALSE(Active(window->ContinueButton()));
}

TEST_F(WindowsTest, TheNextButtonShowsAloneAndTheBoxAnimationHidesTheWindowTwoSecondsLater) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    window->SetShowDelay(0);
    ctx.Step();
    window->Enable(true);
    window->ShowRewardButton();
    window->ShowNextButton();
    // Longer than the continue button's 120 frames, so a wait that survived ShowNextButton would
    // show up here.
    ctx.Step(150);
    EXPECT_TRUE(Active(window->NextButton()));
    EXPECT_FALSE(Active(window->RewardedButton()));
    EXPECT_FALSE(Active(window->ContinueButton())) << "the pending continue went with the other buttons";

    int unlocked = 0;
    auto sub = window->BoxUnlocked.Add([&] { ++unlocked; });
    window->OnBoxUnlocked();
    EXPECT_EQ(unlocked, 1);
    window->ShowBoxAnimation();
    // The hide is due 120 frames after ShowBoxAnimation: 100 is too early, 130 is past it.
    ctx.Step(100);
    EXPECT_TRUE(window->IsShown());
    ctx.Step(30);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(WindowsTest, TheContinueButtonRaisesSkipped) {
    auto* window = Window<VictoryWindow>("victoryWindow.json");
    ASSERT_TRUE(window);
    ctx.Step();
    int skipped = 0;
    auto sub = window->Skipped.Add([&] { ++skipped; });
    window->ContinueButton()->gameObject()->SetActive(true);
    // Raises the click on the underlying button directly, so neither layout nor raycasts take
    // part.
    window->ContinueButton()->PlatformButton()->onClick.Raise();
    EXPECT_EQ(skipped, 1);
}

TEST_F(WindowsTest, TheLosingWindowHonoursItsShowDelay) {
    auto* window = Window<LosingWindow>("losingWindow.json");
    ASSERT_TRUE(window);
    window->SetShowDelay(0.5f);
    ctx.Step();
    window->Enable(true);
    EXPECT_FALSE(window->IsShown());
    // Two frames past the 30 of the half-second delay.
    ctx.Step(32);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(WindowsTest, TheWindowHolderHidesItsThreeWindowsBeforeTheFirstFrameAndSwitchesThemOff) {
    auto* game = Window<GameWindow>("gameWindow.json");
    auto* victory = Window<VictoryWindow>("victoryWindow.json");
    auto* losing = Window<LosingWindow>("losingWindow.json");
    ASSERT_TRUE(game && victory && losing);
    // Makes the game window opaque, so the later zero can only come from the holder hiding it.
    game->Group()->SetAlpha(1);
    SceneUI* ui = nullptr;
    {
        // The holder gets its windows and is added as a root inside this block, so the batch ends
        // only once the references are set.
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("SceneUI");
        ui = go->AddComponent<SceneUI>();
        ui->Set(game, victory, losing);
        batch.AddRoot(go);
    }
    EXPECT_TRUE(game->IsShown() || game->Group()->alpha() == 1.0f) << "nothing hidden before the first frame";
    ctx.Step();
    // The list type is spelled out because the three pointers have different types and share only
    // this base, so it could not be deduced.
    for (CanvasGroupBased* w : std::initializer_list<CanvasGroupBased*>{game, victory, losing}) {
        EXPECT_FALSE(w->IsShown());
        EXPECT_FLOAT_EQ(w->Group()->alpha(), 0.0f);
    }
    // This switches the window objects themselves on and off, separately from the canvas group's
    // opacity and touches.
    ui->SetActiveAllWindow(false);
    EXPECT_FALSE(game->gameObject()->activeSelf());
    EXPECT_FALSE(losing->gameObject()->activeSelf());
    ui->SetActiveAllWindow(true);
    EXPECT_TRUE(victory->gameObject()->activeSelf());
}

}  // namespace
