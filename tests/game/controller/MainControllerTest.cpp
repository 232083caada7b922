// The game controller in the real game scene, with a scripted ad network behind the ads
// facade: which window shows when, what the counters, the wallet and the analytics do on a
// restart, a skip and a continue, and the buttons that follow rewarded availability.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/controller/MainController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/economy/Coin.h"
#include "game/economy/MoneyHandler.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyProductAnalytics.h"
#include "game/services/PageAnalyticsSink.h"
#include "game/tube/TubeHead.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LosingWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/support/GameContext.h"

namespace {

using Corvanta::Scripts::MyAds::MyAdsManager;

// Loads the real game scene and plays the ad network by hand. Show requests are only recorded in
// `asked`; nothing answers them until a test calls the loaded, reward or closed functions of
// MyAdsManager, so an ad stays open as long as a test wants. Each test calls Open first, because
// the scene pointers are null until then.
class MainControllerTest : public ::testing::Test {
protected:
    // The game scene at catalogue index `index`, with an ads facade whose interstitial timer
    // is over and a network that only writes down what it was asked to show.
    void Open(int index = 0) {
        engine::Camera::SetScreenSize(1080, 1920);
        // The sink and the level index are set before the scene loads, so the first level start is
        // already recorded and belongs to the chosen level.
        Corvanta::Scripts::MyAnalytics::MyProductAnalytics::SetSink(sent);
        Statistics::SetCurrentLevelNumber(index);
        ASSERT_TRUE(ctx.LoadScene(1));
        {
            // The first-interstitial delay is set before the root is handed to the batch and
            // before a frame runs, so the manager does not start counting down from its default.
            engine::ConstructionBatch batch;
            auto* go = engine::GameObject::Create("Ads");
            ads = go->AddComponent<MyAdsManager>();
            ads->interstitialFirstTimer = 0;
            batch.AddRoot(go);
        }
        // Each request becomes one string, the kind of ad followed by its placement, so tests can
        // compare both the order and the number of requests.
        shows.push_back(MyAdsManager::InterstitialShowAction.Add([this](const std::string& p) {
            asked.push_back("interstitial " + p);
        }));
        shows.push_back(MyAdsManager::RewardedShowAction.Add([this](const std::string& p) { asked.push_back("rewarded " + p); }));
        // A few frames run before the lookups, and the assertion after them requires a current
        // level to exist by then.
        ctx.Step(3);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        ui = ctx.engine.FindObjectOfType<SceneUI>();
        controller = ctx.engine.FindObjectOfType<MainController>();
        ASSERT_TRUE(manager && ui && controller && manager->CurrentLevel());
        game = ui->GameWindow();
        victory = ui->VictoryWindow();
    }
    // A press of the real button, as the event system delivers it.
    static void Press(MyButton* button) {
        // Checks that the button is on screen but not whether it is interactable, and raises the
        // click directly. That is how the skip test can press a button while no video is ready.
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy() && button->PlatformButton())
            << "a finger presses only buttons on screen";
        button->PlatformButton()->onClick.Raise();
    }
    // Waits for the victory window's continue button, which comes two seconds after it opens.
    void WaitForContinue() {
        // The limit of 240 frames is about four seconds, twice the expected delay, so a late
        // button fails here instead of hanging the test.
        ASSERT_TRUE(ctx.StepUntil([&] { return victory->ContinueButton()->gameObject()->activeInHierarchy(); }, 240));
    }
    // The interstitial network has one ready (and the timer ran out at start).
    static void InterstitialReady() { MyAdsManager::InterstitialLoaded(); }
    // The network closes the interstitial on screen.
    static void CloseInterstitial(const std::string& placement) { MyAdsManager::InterstitialClosed(placement); }
    // The level's coins picked up by a head that visits them.
    void CollectCoins(int count) {
        // Moves a kinematic body with a TubeHead onto one coin after another, so coins are taken
        // through the physics contact and not by changing the balance.
        engine::GameObject* go = engine::GameObject::Create("Visitor");
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        go->AddComponent<TubeHead>();
        int taken = 0;
        for (Coin* coin : ctx.engine.FindObjectsOfType<Coin>()) {
            // With a count of 3, taken is 0, 1 and 2 for the visited coins and the fourth ends the
            // loop. If the level has fewer coins the loop simply runs out, and the caller's
            // balance check shows it.
            if (taken++ == count) break;
            body->MovePosition(coin->transform()->position());
            // The move and the contact it causes are handled while frames run, so the body stays
            // at each coin for two of them before moving on.
            ctx.Step(2);
        }
        engine::Object::Destroy(go);
        // Lets the removal take effect, so the visitor is gone before the test goes on.
        ctx.Step();
    }
    // A load is not finished when the call that starts it returns; tests run these two frames
    // before they look at the new level.
    void FinishLoad() { ctx.Step(2); }
    std::size_t Count(const std::string& fragment) const { return ctx.log.Count(fragment); }

    // Declared first and therefore destroyed last, after the subscriptions below. The raw pointers
    // that follow refer to objects of the loaded scene and own nothing.
    gametest::GameContext ctx;
    MyAdsManager* ads = nullptr;
    LevelManager* manager = nullptr;
    SceneUI* ui = nullptr;
    MainController* controller = nullptr;
    GameWindow* game = nullptr;
    VictoryWindow* victory = nullptr;
    // The level events sent, with their level_id: "level_started 1".
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> out;
        for (const auto& e : sent->events()) {
            // Keeps only names that begin with the prefix, so ad and other events do not disturb
            // the comparison.
            if (e.name.rfind("level_", 0) != 0) continue;
            const auto id = e.Property("level_id");
            // An id that is missing or not an int comes out as "?", which shows up as a mismatch
            // in the list where std::get would throw.
            out.push_back(e.name + " " + (std::holds_alternative<int>(id) ? std::to_string(std::get<int>(id)) : "?"));
        }
        return out;
    }

    std::vector<std::string> asked;
    // Held as members so that the subscriptions last for the whole test and not just for Open.
    std::vector<engine::Subscription> shows;
    // Created with the fixture, so it exists before Open hands it to the analytics; both then
    // share it, and the test can read what was sent.
    std::shared_ptr<Corvanta::Scripts::MyAnalytics::PageAnalyticsSink> sent =
        std::make_shared<Corvanta::Scripts::MyAnalytics::PageAnalyticsSink>();
};

TEST_F(MainControllerTest, StartUpAimsAtSixtyFramesAndOpensTheGameWindowOverTheFirstLevel) {
    Open();
    EXPECT_EQ(engine::Time::targetFrameRate(), MainController::TargetFrameRate);
    EXPECT_TRUE(game->IsShown());
    EXPECT_FALSE(victory->IsShown());
    EXPECT_FALSE(ui->LosingWindow()->IsShown());
    // The player sees 1, the analytics get the catalogue index 0.
    EXPECT_EQ(game->CurrentLevelText()->text(), "LEVEL 1");
    EXPECT_EQ(Count("Analytics - LevelStart: currentLevel: 1 levelName: 0 "), 1u);
}

// Opens at catalogue index 1, so the level's own number is 2 while the player's level is still 1.
// The three counts are separate, and a restart must leave all of them as they were.
TEST_F(MainControllerTest, RestartReloadsTheSameLevelAfterItsInterstitialWithoutAdvancing) {
    Open(1);
    InterstitialReady();
    Level* before = manager->CurrentLevel();
    Press(game->RestartButton());
    EXPECT_EQ(asked, std::vector<std::string>{"interstitial game screen btn restart game"});
    FinishLoad();
    // Two frames would be enough for a load, so the unchanged pointer shows that the load waits
    // for the close and is not just late.
    EXPECT_EQ(manager->CurrentLevel(), before) << "nothing loads while the ad is on screen";
    CloseInterstitial("game screen btn restart game");
    FinishLoad();
    ASSERT_NE(manager->CurrentLevel(), before);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 2);
    EXPECT_EQ(Statistics::PlayerLevel(), 1);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 1);
    EXPECT_EQ(Count("levelName: 1 "), 2u) << "the level start is sent again with the same index";
    // The log line for a level start appears twice, but the sink gets a different event the second
    // time: level_restart with the same id.
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_started 1", "level_restart 1"}));
    EXPECT_TRUE(game->IsShown());
}

TEST_F(MainControllerTest, SkipForAWatchedVideoCompletesTheLevelLikeAWin) {
    Open();
    MyAdsManager::RewardedLoaded(true);
    Press(game->SkipLevelButton());
    EXPECT_EQ(asked, std::vector<std::string>{"rewarded game screen btn nextLevel"});
    EXPECT_FALSE(manager->CurrentLevel()->IsCompleted());
    // The reward has to come before the close. The close alone leaves the level uncompleted, as
    // the next test shows.
    MyAdsManager::RewardedReward();
    MyAdsManager::RewardedClosed(true, "game screen btn nextLevel");
    EXPECT_TRUE(manager->CurrentLevel()->IsCompleted());
    EXPECT_EQ(Statistics::PlayerLevel(), 2);
    // Completing the level already moves the index from 0 to 1, before the next level is loaded.
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 1);
    EXPECT_FALSE(game->IsShown());
    EXPECT_TRUE(ctx.StepUntil([&] { return victory->IsShown(); }, 60));
    // The window names the level just won, although the player's level has already gone up to 2.
    EXPECT_EQ(victory->CompletedLevelNumberText()->text(), "LEVEL 1");
}

TEST_F(MainControllerTest, ASkipWithoutTheRewardOrWithoutAVideoChangesNothing) {
    Open();
    Press(game->SkipLevelButton());  // no video ready: the facade answers false at once
    MyAdsManager::RewardedLoaded(true);
    Press(game->SkipLevelButton());
    MyAdsManager::RewardedClosed(true, "game screen btn nextLevel");  // closed early: no reward
    // The victory window does not have to open at once after a win, so some frames must pass
    // before its absence means anything.
    ctx.Step(40);
    EXPECT_FALSE(manager->CurrentLevel()->IsCompleted());
    EXPECT_EQ(Statistics::PlayerLevel(), 1);
    EXPECT_TRUE(game->IsShown());
    EXPECT_FALSE(victory->IsShown());
}

TEST_F(MainControllerTest, OneContinueAsksForOneInterstitialAndTheNextLevelLoadsOnlyFromItsCallback) {
    Open();
    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return victory->IsShown(); }, 60));
    WaitForContinue();
    // Announced only now, just before the press, so this continue is the one that finds an
    // interstitial ready.
    InterstitialReady();
    Level* won = manager->CurrentLevel();
    Press(victory->ContinueButton());
    EXPECT_EQ(asked, std::vector<std::string>{"interstitial win screen btn nextLevel"});
    EXPECT_EQ(Count("[MyAds] InterstitialShow "), 1u);
    // About two seconds pass with the ad open: neither the level nor the window may change until
    // the close arrives.
    ctx.Step(120);
    EXPECT_EQ(manager->CurrentLevel(), won);
    EXPECT_TRUE(victory->IsShown());
    CloseInterstitial("win screen btn nextLevel");
    FinishLoad();
    EXPECT_EQ(manager->CurrentLevel()->Number(), 2);
    EXPECT_TRUE(game->IsShown());
    EXPECT_FALSE(victory->IsShown());
    EXPECT_EQ(game->CurrentLevelText()->text(), "LEVEL 2");

    // Without an ad ready the next button goes on at once, again with a single request.
    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return victory->IsShown(); }, 60));
    victory->ShowNextButton();  // as a full hat box would have it
    Press(victory->NextButton());
    // The count covers the whole test: one request from the first continue and one from this
    // button. No new interstitial was announced, so the load needs no close.
    EXPECT_EQ(Count("[MyAds] InterstitialShow "), 2u);
    FinishLoad();
    EXPECT_EQ(manager->CurrentLevel()->Number(), 3);
}

TEST_F(MainControllerTest, TheAdButtonsArePressableExactlyWhileAVideoIsReadyAndGreyedOtherwise) {
    Open();
    MyButton* skip = game->SkipLevelButton();
    // The canvas group's alpha is what greys the button, so availability is checked both as
    // pressable and as visible.
    auto* look = skip->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(look);
    EXPECT_FALSE(skip->Interactable()) << "no video yet";
    EXPECT_LT(look->alpha(), 1.0f) << "shown greyed, not hidden";
    EXPECT_TRUE(skip->gameObject()->activeInHierarchy());
    MyAdsManager::RewardedLoaded(true);
    EXPECT_TRUE(skip->Interactable());
    EXPECT_FLOAT_EQ(look->alpha(), 1.0f);
    MyAdsManager::RewardedLoaded(false);
    EXPECT_FALSE(skip->Interactable());

    manager->CurrentLevel()->Complete();
    ASSERT_TRUE(ctx.StepUntil([&] { return victory->RewardedButton()->gameObject()->activeInHierarchy(); }, 90));
    // The button appears even though the last announcement said no video was ready; it follows the
    // same availability as the skip button.
    EXPECT_FALSE(victory->RewardedButton()->Interactable());
    MyAdsManager::RewardedLoaded(true);
    EXPECT_TRUE(victory->RewardedButton()->Interactable());

    // Closed early, the extra reward changes nothing; watched to the end, it is reported (the
    // hat box takes it from there).
    int rewarded = 0;
    auto sub = victory->Rewarded.Add([&] { ++rewarded; });
    Press(victory->RewardedButton());
    // Closed without a reward call first, so the window's Rewarded event must stay silent.
    MyAdsManager::RewardedClosed(true, "btn gift extra 20 percent");
    EXPECT_EQ(rewarded, 0);
    // A video is announced again before the second showing, so this press does not depend on what
    // the first one left available.
    MyAdsManager::RewardedLoaded(true);
    Press(victory->RewardedButton());
    EXPECT_EQ(asked.back(), "rewarded btn gift extra 20 percent");
    MyAdsManager::RewardedReward();
    MyAdsManager::RewardedClosed(true, "btn gift extra 20 percent");
    EXPECT_EQ(rewarded, 1);
}

TEST_F(MainControllerTest, ALostLevelOpensTheLosingWindowWhoseRestartBringsTheLevelBack) {
    Open();
    Level* lost = manager->CurrentLevel();
    lost->OnLevelLosing.Raise();  // no level of the catalogue can be lost; a future one may
    // The game window closes as soon as the loss is raised, while the losing window may take up to
    // 60 frames to open.
    EXPECT_FALSE(game->IsShown());
    EXPECT_EQ(Count("Analytics - LevelFailed: "), 1u);
    LosingWindow* losing = ui->LosingWindow();
    ASSERT_TRUE(ctx.StepUntil([&] { return losing->IsShown(); }, 60));
    EXPECT_EQ(Statistics::PlayerLevel(), 1) << "a loss advances nothing";
    Press(losing->RestartButton());
    EXPECT_FALSE(losing->IsShown());
    // No interstitial was announced, so the restart goes straight to loading and these two frames
    // are enough.
    FinishLoad();
    // The level is a new object with the same number: rebuilt, not reused.
    EXPECT_NE(manager->CurrentLevel(), lost);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 1);
    EXPECT_TRUE(game->IsShown());
}

TEST_F(MainControllerTest, ThreeCoinsThenRestartAreTakenBackAndNothingNewIsSaved) {
    // Stored before the scene opens so that the wallet starts at 10; a balance of 13 is then the
    // old money plus the three coins.
    engine::PlayerPrefs::SetInt("DataValue MoneyDataKey", 10);
    Open();
    CollectCoins(3);
    EXPECT_EQ(MoneyHandler::Balance(), 13);
    Press(game->RestartButton());
    FinishLoad();
    EXPECT_EQ(MoneyHandler::Balance(), 10);
    // The stored amount is still the starting 10 after the restart, matching the balance once the
    // three coins are taken back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), 10);
}

TEST_F(MainControllerTest, ThreeCoinsThenAWinStayAndAreSavedAtOnce) {
    engine::PlayerPrefs::SetInt("DataValue MoneyDataKey", 10);
    Open();
    CollectCoins(3);
    manager->CurrentLevel()->Complete();
    // Read without running a frame after the win: the three coins must be stored by Complete
    // itself, not by a later save.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), 13);
    WaitForContinue();
    // No interstitial was announced, so the continue loads the next level at once. Unlike a
    // restart, this load must not take the coins back.
    Press(victory->ContinueButton());
    FinishLoad();
    EXPECT_EQ(MoneyHandler::Balance(), 13) << "the next load keeps a completed level's coins";
}

TEST_F(MainControllerTest, AWinCelebratesForThreeSecondsAndBoxParticlesLastUntilTheNextLevel) {
    Open();
    auto particles = ctx.engine.FindObjectsOfType<engine::ParticleSystem>(true);
    std::vector<engine::ParticleSystem*> celebration;
    for (auto* p : particles)
        if (p->gameObject()->name() == "Confetti" || p->gameObject()->name() == "Fireworks") celebration.push_back(p);
    // Both effects must be found, or the counts of 0 and 2 below would mean nothing.
    ASSERT_EQ(celebration.size(), 2u);
    auto playing = [&] {
        int n = 0;
        // Each effect adds 1 only if its object is active and it is playing, so one that is
        // switched off in either way counts as stopped.
        for (auto* p : celebration) n += p->gameObject()->activeInHierarchy() && p->isPlaying();
        return n;
    };
    EXPECT_EQ(playing(), 0);
    manager->CurrentLevel()->Complete();
    EXPECT_EQ(playing(), 2);
    // 170 frames end just before three seconds at 60 a second and 20 more just after, so the
    // cut-off must fall in between.
    ctx.Step(170);
    EXPECT_EQ(playing(), 2);
    ctx.Step(20);
    EXPECT_EQ(playing(), 0) << "three seconds, then off";

    controller->ShowParticles();
    // 400 frames are more than twice the time a win gets, so an effect still playing here is not
    // on the three-second limit.
    ctx.Step(400);
    EXPECT_EQ(playing(), 2) << "a box opening celebrates until the next level";
    // Starting the next level is what ends this longer celebration, and two frames later both
    // effects must be off.
    manager->LoadLevel();
    FinishLoad();
    EXPECT_EQ(playing(), 0);
}

}  // namespace
