// The hat box in the real game, from the first scene on, with a scripted ad network: five
// won levels through the real windows fill the box and open the curtain scene; the hat is
// then claimed for a rewarded video, or skipped.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/Box.h"
#include "game/economy/BoxSystem.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "game/tube/TubeHatParent.h"
#include "game/services/MyMediationAdapter.h"
#include "game/tube/Hat.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/services/MyAdsManager.h"
#include "game/ui/AdButtonLook.h"
#include "game/ui/BoxShower.h"
#include "game/ui/BoxUICallbacks.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::PlayerPrefs;

// Each test plays on the started game: SetUp loads the first scene, lets the ad network finish its
// initialisation, gathers the objects the box works through and waits for a level. The tests then
// win levels, script the network's answers and read the result from the windows, the cameras and
// the stored preferences.
class HatBoxScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetStaticState();
        engine::Camera::SetScreenSize(1080, 1920);
        // Both consents are stored before the scene loads, so they are already there when its
        // first frames run.
        PlayerPrefs::SetInt("PrivacyPolicyAccepted", 1);
        PlayerPrefs::SetInt("TermOfServiceAccepted", 1);
        // The network has to be in place before the scene loads. It reports that it is ready only
        // after three frames, once the scene has started.
        Corvanta::Scripts::MyAds::MyMediationAdapter::UseNetwork(network);
        ASSERT_TRUE(ctx.LoadScene(0));
        ctx.Step(3);
        network->FinishInit();
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        boxes = ctx.engine.FindObjectOfType<BoxSystem>();
        hats = ctx.engine.FindObjectOfType<HatSystem>();
        shower = ctx.engine.FindObjectOfType<BoxShower>();
        callbacks = ctx.engine.FindObjectOfType<BoxUICallbacks>();
        auto* ui = ctx.engine.FindObjectOfType<SceneUI>();
        ASSERT_TRUE(manager && boxes && hats && shower && callbacks && ui && ui->VictoryWindow());
        victory = ui->VictoryWindow();
        ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() != nullptr; }, 30));
        // Kept so that the tests can tell the stage from the game: while the curtain scene is
        // open, Camera::main() is another camera, and its return to this one marks the end of the
        // scene.
        mainCamera = engine::Camera::main();
        ASSERT_TRUE(mainCamera);
    }
    void TearDown() override {
        // The adapter is static, so the network is taken out here and does not reach into the next
        // test.
        Corvanta::Scripts::MyAds::MyMediationAdapter::UseNetwork(nullptr);
        engine::ResetStaticState();
    }

    // Asks for the whole hierarchy, so a button that is switched on under an inactive parent
    // counts as inactive. A missing button counts as inactive too.
    static bool Active(MyButton* b) { return b && b->gameObject()->activeInHierarchy(); }
    // Raises the platform button's event directly, without a pointer, so neither the button's
    // place on the screen nor what lies over it matters.
    static void Click(MyButton* b) { b->PlatformButton()->onClick.Raise(); }
    std::string BoxCaption() {
        auto* text = victory->transform()->Find("Panel/Box/Label")->gameObject()->GetComponent<engine::ui::Text>();
        return text ? text->text() : "";
    }

    // Wins the current level and waits for the victory window's continue button.
    void WinAndContinue() {
        // The old level is remembered because the wait below ends only when there is a current
        // level and it is a different one.
        Level* level = manager->CurrentLevel();
        ASSERT_TRUE(level);
        level->Complete();
        // The last window's continue button stays switched on while its window is hidden.
        ASSERT_TRUE(ctx.StepUntil([&] { return victory->IsShown(); }, 120));
        // The button comes some time after the window, so it gets its own, longer limit. A failed
        // ASSERT leaves only this helper, and the calling test goes on with its next line.
        ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->ContinueButton()); }, 400));
        Click(victory->ContinueButton());
        ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != level; }, 60));
        ctx.Step(2);
    }
    // Wins the fifth level and waits for the curtain scene's claim button.
    void WinIntoTheCurtainScene() {
        // Needs a box at 80, since the win adds 20 and only a full box is unlocked. With less in
        // the box the first wait runs out.
        manager->CurrentLevel()->Complete();
        ASSERT_TRUE(ctx.StepUntil([&] { return callbacks->Unlocked(); }, 120));
        ASSERT_TRUE(ctx.StepUntil([&] { return Active(shower->ClaimButton()); }, 600));
    }
    // The answer changes when a new box starts, so a test that needs the old name has to copy it
    // before the claim.
    std::string Promised() const { return boxes->CurrentBox()->HatName(); }

    gametest::GameContext ctx;
    std::shared_ptr<servicestest::ScriptedAdNetwork> network = std::make_shared<servicestest::ScriptedAdNetwork>();
    LevelManager* manager = nullptr;
    BoxSystem* boxes = nullptr;
    HatSystem* hats = nullptr;
    BoxShower* shower = nullptr;
    BoxUICallbacks* callbacks = nullptr;
    VictoryWindow* victory = nullptr;
    engine::Camera* mainCamera = nullptr;
};

}  // namespace

TEST_F(HatBoxScenarioTest, FourWinsFillTheBoxTo80AndTheFifthOpensTheCurtainSceneWhereAClaimOwnsAndWearsTheHat) {
    const std::string hat = hats->Database()->Get(Promised())->Name();
    for (int win = 1; win <= 4; ++win) {
        WinAndContinue();
        EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 20 * win);
    }
    EXPECT_EQ(BoxCaption(), "80% UNLOCKED");

    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return callbacks->Unlocked(); }, 120));
    // The full box reads 100% as long as the victory window shows it, never the next box's 0%.
    bool showedFull = false, showedEmpty = false;
    const auto watch = [&] {
        if (!victory->IsShown()) return;
        showedFull = showedFull || BoxCaption() == "100% UNLOCKED";
        showedEmpty = showedEmpty || BoxCaption() == "0% UNLOCKED";
    };
    EXPECT_FALSE(Active(victory->ContinueButton()));
    EXPECT_FALSE(Active(victory->RewardedButton()));
    auto* confetti = ctx.engine.FindGameObject("Confetti")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(confetti);
    for (int frame = 0; frame < 130; ++frame) {
        ctx.Step();
        watch();
    }
    EXPECT_FALSE(Active(shower->ClaimButton())) << "3 seconds pass before the curtains";
    EXPECT_TRUE(confetti->isPlaying()) << "past the win's three-second celebration, the opened box's plays on";
    ASSERT_TRUE(ctx.StepUntil([&] {
        watch();
        return Active(shower->ClaimButton());
    }, 600));
    EXPECT_TRUE(showedFull);
    EXPECT_FALSE(showedEmpty) << "the victory window read 0% before the new-hat scene";
    EXPECT_EQ(BoxCaption(), "0% UNLOCKED") << "behind the curtain scene the opened box is empty";
    // The stage shows the box's hat through its own camera.
    EXPECT_NE(engine::Camera::main(), mainCamera);
    EXPECT_FALSE(mainCamera->gameObject()->activeSelf());
    ASSERT_EQ(shower->HatHolder()->childCount(), 1);
    EXPECT_EQ(shower->HatHolder()->GetChild(0)->gameObject()->name(), hat);
    EXPECT_FALSE(victory->IsShown());
    EXPECT_FALSE(Active(shower->SkipButton()));

    ctx.Step(125);
    EXPECT_TRUE(Active(shower->SkipButton())) << "skip follows two seconds later";

    network->RewardedLoads();
    EXPECT_TRUE(shower->ClaimButton()->Interactable());
    Click(shower->ClaimButton());
    EXPECT_FALSE(Active(shower->ClaimButton()));
    EXPECT_FALSE(Active(shower->SkipButton()));
    ASSERT_FALSE(network->shownPlacements.empty());
    EXPECT_EQ(network->shownPlacements.back(), "win screen btn claim gift");
    network->Reward();
    network->RewardedHidden();
    ASSERT_TRUE(ctx.StepUntil([&] { return engine::Camera::main() == mainCamera; }, 120)) << "the next level, in the game camera";
    ctx.Step(3);

    EXPECT_TRUE(hats->Database()->HatWasOpened(hat));
    EXPECT_EQ(PlayerPrefs::GetString("HatName"), hat);
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
    EXPECT_NE(Promised(), hat);
    EXPECT_EQ(shower->HatHolder()->childCount(), 0);
    for (Tube* tube : manager->CurrentLevel()->Tubes()) {
        Hat* worn = tube->Head()->HatParent()->CurrentHat();
        ASSERT_TRUE(worn);
        EXPECT_EQ(worn->gameObject()->name(), hat);
    }
}

TEST_F(HatBoxScenarioTest, WithNoVideoReadyTheClaimButtonIsGreyedAndATapOnItAsksForNone) {
    PlayerPrefs::SetString("BoxHatName", "Cap");
    PlayerPrefs::SetInt("BoxUnlockedValue", 80);
    boxes->LoadData();
    ASSERT_FALSE(Corvanta::Scripts::MyAds::MyAdsManager::IsRewardedLoaded());
    WinIntoTheCurtainScene();
    MyButton* claim = shower->ClaimButton();
    auto* look = claim->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(look);
    EXPECT_FALSE(claim->Interactable()) << "its first wake must not make it pressable";
    EXPECT_FLOAT_EQ(look->alpha(), AdButtonLook::UnavailableAlpha);

    // A tap through the pointer router, on the button as the player sees it.
    const auto tap = [&] {
        engine::ui::Canvas::UpdateAllLayouts();
        const auto r = claim->GetComponent<engine::ui::RectTransform>()->screenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        auto& events = engine::ui::EventSystem::current();
        events.PointerDown(0, centre);
        ctx.Step();
        events.PointerUp(0, centre);
        ctx.Step();
    };
    tap();
    EXPECT_TRUE(network->shownPlacements.empty()) << "no video was asked for";
    EXPECT_TRUE(Active(claim));

    network->RewardedLoads();
    EXPECT_TRUE(claim->Interactable());
    EXPECT_FLOAT_EQ(look->alpha(), 1.0f);
    tap();
    EXPECT_EQ(network->shownPlacements, std::vector<std::string>{"win screen btn claim gift"});
}

TEST_F(HatBoxScenarioTest, ANewScreenSizeDuringTheCurtainSceneLeavesTheStageCameraOnTheHat) {
    PlayerPrefs::SetString("BoxHatName", "Cap");
    PlayerPrefs::SetInt("BoxUnlockedValue", 80);
    boxes->LoadData();
    WinIntoTheCurtainScene();
    engine::Camera* stage = engine::Camera::main();
    ASSERT_NE(stage, mainCamera);
    const engine::Vector3 at = stage->transform()->position();
    engine::Camera::SetScreenSize(390, 844);  // a browser's page resized, a phone turned
    ctx.Step(3);
    EXPECT_EQ(engine::Camera::main(), stage);
    EXPECT_NEAR(glm::distance(stage->transform()->position(), at), 0.0f, 1e-4f) << "the level's fit moved the stage camera";
}

TEST_F(HatBoxScenarioTest, AClaimWithoutTheRewardBringsBothButtonsBackAndOwnsNothing) {
    // Storing 80 stands in for four wins. The values must be written before LoadData(), which
    // makes the running box system read them; the scene has already started with an empty box.
    PlayerPrefs::SetString("BoxHatName", "Cap");
    PlayerPrefs::SetInt("BoxUnlockedValue", 80);
    boxes->LoadData();
    WinIntoTheCurtainScene();
    network->RewardedLoads();
    Click(shower->ClaimButton());
    network->RewardedHidden();  // closed before the end
    ctx.Step(2);
    // The claim was clicked as soon as it appeared, and only two frames have passed since the
    // video closed. Skip is therefore shown here without its usual two seconds of waiting.
    EXPECT_TRUE(Active(shower->ClaimButton()));
    EXPECT_TRUE(Active(shower->SkipButton()));
    EXPECT_FALSE(hats->Database()->HatWasOpened("Cap"));
    EXPECT_EQ(engine::Camera::main()->gameObject()->name(), "FakeCamera") << "still on the stage";
}

TEST_F(HatBoxScenarioTest, SkippingTheCurtainSceneLeavesTheHatUnownedAndStartsANewBox) {
    PlayerPrefs::SetString("BoxHatName", "Flower");
    PlayerPrefs::SetInt("BoxUnlockedValue", 80);
    boxes->LoadData();
    WinIntoTheCurtainScene();
    // Skip comes two seconds after the claim button, and the helper returns when the claim button
    // appears.
    ctx.Step(125);
    ASSERT_TRUE(Active(shower->SkipButton()));
    Click(shower->SkipButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return engine::Camera::main() == mainCamera; }, 120));
    ctx.Step(3);
    EXPECT_FALSE(hats->Database()->HatWasOpened("Flower"));
    // The key is missing altogether: skipping stores no hat to wear, not even an empty name.
    EXPECT_FALSE(PlayerPrefs::HasKey("HatName"));
    // A new box at 0; the random pick may promise the same, still unowned, hat again.
    EXPECT_EQ(boxes->CurrentBox()->UnlockedValue(), 0);
    EXPECT_FALSE(callbacks->Unlocked());
    for (Tube* tube : manager->CurrentLevel()->Tubes()) EXPECT_EQ(tube->Head()->HatParent()->CurrentHat(), nullptr);
}

TEST_F(HatBoxScenarioTest, AtFortyTheExtraRewardAnimatesToSixtyAndLeavesOnlyTheNextButton) {
    PlayerPrefs::SetString("BoxHatName", "Cap");
    // From 20 the win leads to 40, and the reward adds another 20 to make 60, so the box stays
    // short of full and the window remains open.
    PlayerPrefs::SetInt("BoxUnlockedValue", 20);
    boxes->LoadData();
    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->RewardedButton()); }, 200));
    EXPECT_EQ(BoxCaption(), "40% UNLOCKED");
    network->RewardedLoads();
    Click(victory->RewardedButton());
    network->Reward();
    network->RewardedHidden();
    // Checked without a step in between: the offer goes as soon as the video has closed, while the
    // next button may take up to 200 steps.
    EXPECT_FALSE(Active(victory->RewardedButton()));
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->NextButton()); }, 200));
    EXPECT_EQ(BoxCaption(), "60% UNLOCKED");
    EXPECT_EQ(PlayerPrefs::GetInt("BoxUnlockedValue"), 60);
    // More than three seconds of further waiting would bring out an offer or a continue button
    // that was merely late.
    ctx.Step(200);
    EXPECT_FALSE(Active(victory->RewardedButton())) << "the reward is not offered again on this screen";
    EXPECT_FALSE(Active(victory->ContinueButton()));
}

TEST_F(HatBoxScenarioTest, AtEightyTheExtraRewardFillsTheBoxAndOpensItWithoutANextButton) {
    PlayerPrefs::SetString("BoxHatName", "Cap");
    // From 60 the win gives 80 and the reward 100, so here the reward, not the win, opens the box.
    PlayerPrefs::SetInt("BoxUnlockedValue", 60);
    boxes->LoadData();
    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->RewardedButton()); }, 200));
    network->RewardedLoads();
    Click(victory->RewardedButton());
    network->Reward();
    network->RewardedHidden();
    // The limit is only ten steps, against 120 after a win, because the unlocking has to follow
    // the reward almost at once.
    ASSERT_TRUE(ctx.StepUntil([&] { return callbacks->Unlocked(); }, 10));
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(shower->ClaimButton()); }, 600));
    EXPECT_FALSE(Active(victory->NextButton()));
    EXPECT_FALSE(Active(victory->ContinueButton()));
}
