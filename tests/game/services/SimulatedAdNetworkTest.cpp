#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/StaticState.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/services/DeviceServices.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/services/AdOverlay.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyPoliciesHandler.h"
#include "game/services/SimulatedAdNetwork.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "tests/game/support/GameContext.h"

using namespace Corvanta::Scripts::MyAds;
using engine::services::SimulatedAdSettings;

namespace {

// A network on its own, its events written down as they come.
class SimulatedNetwork : public ::testing::Test {
protected:
    // The tests' steps are measured against these settings: with a latency of 1, Advance(1.1f)
    // completes a load, and with a video of 6, Advance(3) reaches its middle. The fixed seed gives
    // any random draw the same start on each run.
    SimulatedNetwork() {
        engine::ResetStaticState();
        auto* go = engine::GameObject::Create("Network");
        net = go->AddComponent<SimulatedAdNetwork>();
        SimulatedAdSettings s;
        s.seed = 5;
        s.latency = 1;
        s.video = 6;
        net->SetSettings(s);
        // Each handler adds a short string to heard, so one comparison checks which events came,
        // how often and in what order. The returned subscriptions are kept in subs for as long as
        // the fixture lives.
        subs.push_back(net->OnInterstitialLoadedEvent.Add([this](const std::string&) { heard.push_back("inter loaded"); }));
        subs.push_back(net->OnInterstitialLoadFailedEvent.Add(
            [this](const std::string&, int code) { heard.push_back("inter failed " + std::to_string(code)); }));
        subs.push_back(net->OnInterstitialHiddenEvent.Add([this](const std::string&, const AdInfo&) { heard.push_back("inter hidden"); }));
        subs.push_back(net->OnRewardedAdLoadedEvent.Add([this](const std::string&) { heard.push_back("reward loaded"); }));
        subs.push_back(net->OnRewardedAdReceivedRewardEvent.Add(
            [this](const std::string&, const AdReward&, const AdInfo&) { heard.push_back("reward granted"); }));
        subs.push_back(net->OnRewardedAdHiddenEvent.Add([this](const std::string&, const AdInfo&) { heard.push_back("reward hidden"); }));
        subs.push_back(net->OnRewardedAdFailedToDisplayEvent.Add(
            [this](const std::string&, int, const AdInfo&) { heard.push_back("reward display failed"); }));
    }
    ~SimulatedNetwork() override { engine::ResetStaticState(); }
    // Changes a copy of the current settings and puts it back whole, so fields the callback leaves
    // alone keep their values from earlier calls. The parameter is a plain function pointer, so a
    // lambda passed here can't capture anything.
    void Settings(void (*change)(SimulatedAdSettings&)) {
        SimulatedAdSettings s = net->settings();
        change(s);
        net->SetSettings(s);
    }

    engine::Engine engine;
    SimulatedAdNetwork* net = nullptr;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(SimulatedNetwork, ALoadFinishesAfterItsLatency) {
    net->LoadInterstitial("i");
    // 0.9 is short of the latency of 1. The next step brings the total to 1.1, so the load
    // completes between the two checks.
    net->Advance(0.9f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(net->IsInterstitialReady("i"));
    net->Advance(0.2f);
    EXPECT_EQ(heard, std::vector<std::string>{"inter loaded"});
    EXPECT_TRUE(net->IsInterstitialReady("i"));
    EXPECT_FALSE(net->IsInterstitialReady("other"));
}

TEST_F(SimulatedNetwork, LoadsFailWithNoFillOnANetworkErrorAndWhenOffline) {
    Settings([](SimulatedAdSettings& s) { s.fill = 0; });
    net->LoadInterstitial("i");
    net->Advance(1.1f);
    // The fill of 0 from the first step is still set here, yet the code reported is -1 and not
    // 204: a network error is decided ahead of a lack of fill.
    Settings([](SimulatedAdSettings& s) { s.failLoad = 1; });
    net->LoadInterstitial("i");
    net->Advance(1.1f);
    auto offline = std::make_unique<engine::services::LocalDeviceServices>();
    offline->SetNetworkReachable(false);
    engine::services::DeviceServices::Install(std::move(offline));
    // Both earlier causes are taken away again, so the third failure can come only from the
    // unreachable network. The comma operator lets one statement set both fields.
    Settings([](SimulatedAdSettings& s) { s.failLoad = 0, s.fill = 1; });
    net->LoadInterstitial("i");
    net->Advance(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter failed 204", "inter failed -1", "inter failed -1009"}));
}

TEST_F(SimulatedNetwork, AnInterstitialClosesOnlyOnceItsCountdownHasEnded) {
    net->LoadInterstitial("i");
    net->Advance(1.1f);
    // Show returns a nonzero id when it accepts the request. The test stops here on 0, as the
    // countdown checks below need an ad on screen.
    ASSERT_NE(net->ShowInterstitial("i", "p"), 0u);
    EXPECT_FALSE(net->IsInterstitialReady("i"));  // used up
    EXPECT_EQ(net->CountdownSeconds(), 3);
    net->Advance(2.5f);
    // The seconds left are rounded up: after 2.5 of 3 seconds, 0.5 remains and is shown as 1.
    EXPECT_EQ(net->CountdownSeconds(), 1);
    // A press during the countdown is ignored and not remembered: the ad is still showing after
    // it, and a second press is needed once 3.1 seconds have passed.
    net->PressClose();
    EXPECT_TRUE(net->IsShowing());
    net->Advance(0.6f);
    EXPECT_TRUE(net->CloseAvailable());
    net->PressClose();
    EXPECT_FALSE(net->IsShowing());
    // The ad leaves the screen within PressClose itself. The clock is moved a little before the
    // hidden event is looked for, so an event queued for the next advance is also heard.
    net->Advance(0.1f);
    EXPECT_EQ(heard.back(), "inter hidden");
}

TEST_F(SimulatedNetwork, ARewardedVideoGrantsItsRewardAtTheEndAndNoneWhenClosedEarly) {
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    net->Advance(3);
    EXPECT_NEAR(net->VideoProgress(), 0.5f, 0.01f);
    // Unlike the interstitial above, a video takes an early close. At 3 of 6 seconds it ends with
    // a hidden event and no reward.
    net->PressClose();  // early
    net->Advance(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward loaded", "reward hidden"}));

    heard.clear();
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    // 6.05 is just past the video's length of 6. The reward belongs to reaching the end, and in
    // the recorded order it comes before the hidden event.
    net->Advance(6.05f);
    EXPECT_TRUE(net->CloseAvailable());
    net->PressClose();
    net->Advance(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward loaded", "reward granted", "reward hidden"}));
}

TEST_F(SimulatedNetwork, AVideoMayBeClosedAfterAFewSecondsLosingItsReward) {
    Settings([](SimulatedAdSettings& s) { s.videoClose = 2; });
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    net->Advance(1.9f);
    EXPECT_FALSE(net->CloseAvailable());
    net->Advance(0.2f);
    EXPECT_TRUE(net->CloseAvailable()) << "the close button is offered before the end";
    EXPECT_TRUE(net->ClosingLosesReward());
    net->Advance(4);
    EXPECT_TRUE(net->CloseAvailable());
    EXPECT_FALSE(net->ClosingLosesReward()) << "played to its end, the reward is earned";
    // Longer than the video itself: the close comes with its end.
    Settings([](SimulatedAdSettings& s) { s.videoClose = 30; });
    net->PressClose();
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    net->Advance(5.9f);
    EXPECT_FALSE(net->CloseAvailable());
    net->Advance(0.2f);
    EXPECT_TRUE(net->CloseAvailable());
}

TEST_F(SimulatedNetwork, ItsFaultsLoseRepeatAndDelayWhatItReports) {
    Settings([](SimulatedAdSettings& s) { s.failShow = 1; });
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    // A show that is going to fail still returns a nonzero id, so the id alone doesn't prove that
    // an ad appeared. The failure comes later as an event.
    EXPECT_NE(net->ShowRewardedAd("r", "p"), 0u);
    EXPECT_FALSE(net->IsShowing());
    net->Advance(0.1f);
    EXPECT_EQ(heard.back(), "reward display failed");

    // failShow has to be cleared here, or this ad would never open and neither of the two new
    // faults could be seen.
    Settings([](SimulatedAdSettings& s) { s.failShow = 0, s.duplicateClose = 1, s.lateReward = 1; });
    heard.clear();
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    net->Advance(6.1f);
    net->PressClose();
    net->Advance(1);
    // The late reward arrives after the first hidden event and before the repeated one. Code that
    // settles the result at the first close would miss it.
    EXPECT_EQ(heard, (std::vector<std::string>{"reward loaded", "reward hidden", "reward granted", "reward hidden"}));

    Settings([](SimulatedAdSettings& s) { s.duplicateClose = 0, s.lateReward = 0, s.lostClose = 1; });
    heard.clear();
    net->LoadRewardedAd("r");
    net->Advance(1.1f);
    net->ShowRewardedAd("r", "p");
    // Closed at once, so no reward is due, and the lost close swallows the hidden event as well. A
    // full second passes to show that nothing arrives late.
    net->PressClose();
    net->Advance(1);
    EXPECT_EQ(heard, std::vector<std::string>{"reward loaded"});
}

TEST_F(SimulatedNetwork, GameTimeIsPausedAndGameAudioMutedWhileAnAdShows) {
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    auto* quiet = engine::GameObject::Create("Quiet")->AddComponent<engine::AudioSource>();
    quiet->SetMute(true);
    // 1.5 differs from the usual scale of 1, so the check after the close can tell a restored
    // value from one merely set back to 1.
    engine::Time::SetTimeScale(1.5f);
    net->LoadInterstitial("i");
    net->Advance(1.1f);
    net->ShowInterstitial("i", "p");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(music->mute());
    const float before = engine::Time::time();
    // Thirty frames pass while game time stands still. The ad's own clock must not depend on game
    // time, or its countdown could not end while the scale is 0.
    engine.RunFrames(30);
    EXPECT_EQ(engine::Time::time(), before);
    net->Advance(3);
    net->PressClose();
    // Checked right after the press with no Advance between: time and sound come back as part of
    // closing, without waiting for the hidden event.
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(quiet->mute());  // what was muted before stays muted
}

TEST_F(SimulatedNetwork, TheBannerIsDrawnOnceLoadedAndShown) {
    net->CreateBanner("b", BannerPosition::BottomCenter);
    // Shown before its load has finished, the banner stays undrawn, but the request is remembered:
    // once 1.1 seconds have passed it appears without a second ShowBanner.
    net->ShowBanner("b");
    EXPECT_FALSE(net->BannerVisible());
    net->Advance(1.1f);
    EXPECT_TRUE(net->BannerVisible());
    net->HideBanner("b");
    EXPECT_FALSE(net->BannerVisible());
}

// --- the overlay in the real game ---

namespace {

class AdOverGame : public ::testing::Test {
protected:
    AdOverGame() {
        engine::ResetStaticState();
        // The drags below are given in pixels, so the screen size has to be fixed: 320 pixels is a
        // sixth of the height of 1920.
        engine::Camera::SetScreenSize(1080, 1920);
        // Consent was given on an earlier launch, so nothing but the ad covers the game.
        engine::PlayerPrefs::SetInt(Corvanta::Scripts::PolicesPopUp::MyPoliciesHandler::PrivacyPolicyAcceptedWord, 1);
        engine::PlayerPrefs::SetInt(Corvanta::Scripts::PolicesPopUp::MyPoliciesHandler::TermsOfServiceAcceptedWord, 1);
    }
    ~AdOverGame() override { engine::ResetStaticState(); }

    void Start() {
        ASSERT_TRUE(ctx.LoadScene(0));
        ASSERT_TRUE(ctx.StepUntil([&] { return ctx.engine.FindObjectOfType<LevelManager>() != nullptr; }, 10));
        ctx.Step(3);
        net = ctx.engine.FindObjectOfType<SimulatedAdNetwork>();
        overlay = ctx.engine.FindObjectOfType<AdOverlay>();
        tube = ctx.engine.FindObjectOfType<LevelManager>()->CurrentLevel()->Tubes().at(0);
        ASSERT_TRUE(net && overlay && tube);
        ASSERT_TRUE(ctx.StepUntil([] { return MyAdsManager::IsRewardedLoaded(); }, 600));
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const auto p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A tap on the ad's close button, where the player sees it.
    void TapClose() {
        engine::ui::Canvas::UpdateAllLayouts();
        const auto r = overlay->closeButton()->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        auto& events = engine::ui::EventSystem::current();
        events.PointerDown(0, centre);
        events.PointerUp(0, centre);
        ctx.Step(3);
    }
    // A press on the tube's head, dragged upwards; how far the head went.
    float DragFromTheHead() {
        auto& events = engine::ui::EventSystem::current();
        const engine::Vector3 start = tube->Head()->Position();
        const engine::Vector2 from = ScreenOf(start);
        events.PointerDown(0, from);
        ctx.Step();
        for (int i = 1; i <= 8; ++i) {
            events.PointerMove(0, from + engine::Vector2(0, 40.0f * i));
            ctx.Step();
        }
        ctx.Step(20);
        events.PointerUp(0, from + engine::Vector2(0, 320));
        ctx.Step();
        return glm::length(tube->Head()->Position() - start);
    }

    gametest::GameContext ctx;
    SimulatedAdNetwork* net = nullptr;
    AdOverlay* overlay = nullptr;
    Tube* tube = nullptr;
};

}  // namespace

TEST_F(AdOverGame, TheAdCoversEveryWindowAndATapOnItNeverReachesTheTube) {
    Start();
    std::vector<bool> replies;
    MyAdsManager::RewardedShow([&](bool r) { replies.push_back(r); }, "game screen btn nextLevel");
    ctx.Step();
    ASSERT_TRUE(net->IsShowing());
    ASSERT_TRUE(overlay->adScreen()->activeInHierarchy());
    const auto canvases = engine::ui::Canvas::RootCanvasesInDrawOrder();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back()->gameObject(), overlay->adScreen()) << "the ad is not drawn on top";

    EXPECT_LT(DragFromTheHead(), 0.01f);
    EXPECT_FALSE(ctx.engine.FindObjectOfType<engine::ui::Joystick>()->IsDragged());

    // Watched to the end and closed with its button: the reward, and the game is back.
    ctx.StepUntil([&] { return net->CloseAvailable() && net->VideoProgress() >= 1.0f; }, 60 * 20);
    ctx.Step();
    ASSERT_TRUE(overlay->closeButton()->gameObject()->activeInHierarchy());
    TapClose();
    EXPECT_EQ(replies, std::vector<bool>{true});
    EXPECT_FALSE(overlay->adScreen()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The same drag now moves the tube: the test could have seen it.
    EXPECT_GT(DragFromTheHead(), 0.1f);
}

TEST_F(AdOverGame, ARewardedVideosEarlyCloseButtonSaysTheRewardIsLostAndGivesNone) {
    Start();
    std::vector<bool> replies;
    MyAdsManager::RewardedShow([&](bool r) { replies.push_back(r); }, "game screen btn nextLevel");
    ctx.Step();
    ASSERT_TRUE(net->IsShowing());
    EXPECT_FALSE(overlay->closeButton()->gameObject()->activeInHierarchy());
    const float after = net->settings().videoClose;
    ASSERT_LT(after, net->ShowLength());
    ctx.Step(static_cast<int>(after * 60) + 3);
    ASSERT_TRUE(overlay->closeButton()->gameObject()->activeInHierarchy()) << "offered after a few seconds";
    const auto* lost = overlay->adScreen()->transform()->Find("RewardLost");
    ASSERT_TRUE(lost && lost->gameObject()->activeInHierarchy()) << "with a line saying the reward is lost";
    TapClose();
    EXPECT_EQ(replies, std::vector<bool>{false});
    EXPECT_FALSE(overlay->adScreen()->activeInHierarchy());
}

TEST_F(AdOverGame, AnInterstitialTheGuardClosesTakesItsOverlayAlongAndGivesTheTouchesBack) {
    Start();
    ASSERT_TRUE(ctx.StepUntil([] { return MyAdsManager::IsInterstitialLoaded(); }, 600));
    ctx.Step(60 * 31);  // the first interstitial delay
    bool continued = false, overlayUp = true;
    MyAdsManager::InterstitialShow(
        [&] {
            continued = true;
            overlayUp = overlay->adScreen()->activeInHierarchy();
        },
        "win screen btn nextLevel");
    ASSERT_TRUE(net->IsShowing());
    // The player looks away: the close button waits, the guard closes the ad.
    ASSERT_TRUE(ctx.StepUntil([&] { return continued; }, 60 * 20));
    EXPECT_FALSE(overlayUp) << "the overlay went in the frame its ad was closed";
    EXPECT_FALSE(net->IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ctx.Step();
    EXPECT_GT(DragFromTheHead(), 0.1f) << "the touches reach the game again";
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(AdOverGame, AnAdThatComesMidDragLetsGoOfTheTube) {
    Start();
    auto& events = engine::ui::EventSystem::current();
    const engine::Vector2 from = ScreenOf(tube->Head()->Position());
    events.PointerDown(0, from);
    ctx.Step();
    for (int i = 1; i <= 4; ++i) {
        events.PointerMove(0, from + engine::Vector2(0, 40.0f * i));
        ctx.Step();
    }
    ASSERT_TRUE(ctx.engine.FindObjectOfType<engine::ui::Joystick>()->IsDragged());
    // A null callback is accepted here. The joystick is checked straight after the show, with no
    // frame between, so the drag has to be dropped during the call itself.
    MyAdsManager::RewardedShow(nullptr, "game screen btn nextLevel");
    ASSERT_TRUE(net->IsShowing());
    EXPECT_FALSE(ctx.engine.FindObjectOfType<engine::ui::Joystick>()->IsDragged());
    // The same finger goes on moving: the tube stays where it was when the ad came.
    const engine::Vector3 at = tube->Head()->Position();
    // Carries on from the fourth move, from 200 up to 480 pixels, without a new PointerDown. A
    // joystick that picked the drag up again from a move alone would pull the tube along.
    for (int i = 5; i <= 12; ++i) {
        events.PointerMove(0, from + engine::Vector2(0, 40.0f * i));
        ctx.Step();
    }
    events.PointerUp(0, from + engine::Vector2(0, 480));
    ctx.Step();
    EXPECT_LT(glm::length(tube->Head()->Position() - at), 0.01f);
    net->PressClose();
}
