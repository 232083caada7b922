#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/DeviceServices.h"
#include "engine/time/Time.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

namespace {

// One step of a scripted run: something the game asks, something the network reports, or
// time passing.
enum class Op {
    InterstitialLoads,
    RewardedLoads,
    NotReady,          // the network stops answering "ready" without telling the facade
    Wait,              // seconds of real time, in frames of 0.1 s
    // Factor for game time, in `value`; Wait goes on counting real seconds.
    TimeScale,
    ShowInterstitial,  // placement in `text`
    ShowRewarded,
    InterstitialHidden,
    InterstitialDisplayFails,
    // The reward is only noted here; the continuation still waits for the close.
    Reward,
    RewardedHidden,
    RewardedDisplayFails,
    ExpectCalls,       // continuations run so far, in `value`
};

// Which fields count depends on the operation. The defaults let a step be written as the operation
// alone, while a show needs a 0 in `value` to reach `text`.
struct Step {
    Op op;
    float value = 0;
    const char* text = "";
};

// One script with its complete outcome. The lists are compared whole, so an empty list means that
// nothing of that kind may happen.
struct FacadeCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<Step> steps;
    // Continuations in the order they ran: "interstitial <placement>", "rewarded <placement> <reward>".
    std::vector<std::string> calls;
    // Ad events sent: name, then placement and got_reward where they have them.
    std::vector<std::string> events;
    std::vector<std::string> shown;  // placements the network was asked to show
    // Lets the facade show the first interstitial by itself when the timer runs out. Nobody asked
    // for that show, so its script expects the placement "default" and no continuation.
    bool autoShow = false;
};

// Turns an event into one comparable line, leaving out a property that is absent or of another
// type. A rewarded_complete for placement P without a reward becomes "rewarded_complete P false".
std::string Describe(const AnalyticsEvent& e) {
    std::string text = e.name;
    if (auto p = e.Property("placement"); std::holds_alternative<std::string>(p)) text += " " + std::get<std::string>(p);
    if (auto r = e.Property("got_reward"); std::holds_alternative<bool>(r)) text += std::get<bool>(r) ? " true" : " false";
    return text;
}

// Used for the interstitial requests, as kSkip is for the rewarded ones. The expected strings in
// the table spell both texts out again, so a change here has to be made there too.
const char* kWin = "win screen btn nextLevel";
const char* kSkip = "game screen btn nextLevel";

// Timers: first 10 s, loop 20 s, both in game time.
const std::vector<FacadeCase> kCases = {
    {"InterstitialBeforeTheFirstTimerContinuesAtOnceWithoutAnalytics",
     {{Op::InterstitialLoads}, {Op::Wait, 9.5f}, {Op::ShowInterstitial, 0, kWin}, {Op::ExpectCalls, 1}},
     {"interstitial win screen btn nextLevel"}, {}, {}},
    {"InterstitialAfterTheFirstTimerContinuesOnlyAtItsClose",
     {{Op::InterstitialLoads}, {Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin}, {Op::ExpectCalls, 0},
      {Op::InterstitialHidden}},
     {"interstitial win screen btn nextLevel"},
     {"interstitial_started win screen btn nextLevel", "interstitial_complete default"}, {kWin}},
    {"InterstitialNotLoadedContinuesAtOnce",
     {{Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin}, {Op::ExpectCalls, 1}},
     {"interstitial win screen btn nextLevel"}, {}, {}},
    {"TimerRunsInGameTimeSoDoubleSpeedHalvesIt",
     {{Op::TimeScale, 2}, {Op::InterstitialLoads}, {Op::Wait, 5.2f}, {Op::ShowInterstitial, 0, kWin},
      {Op::ExpectCalls, 0}, {Op::InterstitialHidden}},
     {"interstitial win screen btn nextLevel"},
     {"interstitial_started win screen btn nextLevel", "interstitial_complete default"}, {kWin}},
    {"TimerRunsInGameTimeSoHalfSpeedDoublesIt",
     {{Op::TimeScale, 0.5f}, {Op::InterstitialLoads}, {Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin},
      {Op::ExpectCalls, 1}},
     {"interstitial win screen btn nextLevel"}, {}, {}},
    {"AutoShowShowsTheFirstInterstitialWhenTheTimerRunsOut",
     {{Op::InterstitialLoads}, {Op::Wait, 9.8f}, {Op::Wait, 0.4f}, {Op::InterstitialHidden}},
     {}, {"interstitial_started default", "interstitial_complete default"}, {"default"}, true},
    {"AutoShowWithNothingLoadedShowsNothing",
     {{Op::Wait, 10.2f}}, {}, {}, {}, true},
    {"RewardedWhileAnInterstitialShowsIsRefusedWithoutAnalytics",
     {{Op::InterstitialLoads}, {Op::RewardedLoads}, {Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin},
      {Op::ShowRewarded, 0, kSkip}, {Op::ExpectCalls, 1}, {Op::InterstitialHidden}},
     {"rewarded game screen btn nextLevel false", "interstitial win screen btn nextLevel"},
     {"interstitial_started win screen btn nextLevel", "interstitial_complete default"}, {kWin}},
    {"RewardedNotLoadedIsRefusedAtOnce",
     {{Op::ShowRewarded, 0, kSkip}, {Op::ExpectCalls, 1}}, {"rewarded game screen btn nextLevel false"}, {}, {}},
    {"RewardedClosedWithoutTheRewardGivesFalse",
     {{Op::RewardedLoads}, {Op::ShowRewarded, 0, kSkip}, {Op::ExpectCalls, 0}, {Op::RewardedHidden}},
     {"rewarded game screen btn nextLevel false"},
     {"rewarded_started game screen btn nextLevel", "rewarded_complete game screen btn nextLevel false"}, {kSkip}},
    {"RewardedClosedAfterTheRewardGivesTrue",
     {{Op::RewardedLoads}, {Op::ShowRewarded, 0, kSkip}, {Op::Reward}, {Op::RewardedHidden}},
     {"rewarded game screen btn nextLevel true"},
     {"rewarded_started game screen btn nextLevel", "rewarded_complete game screen btn nextLevel true"}, {kSkip}},
    {"RewardedNotReadyCompletesBeforeItStartsAndHasContinuedOnReturn",
     {{Op::RewardedLoads}, {Op::NotReady}, {Op::ShowRewarded, 0, kSkip}, {Op::ExpectCalls, 1}},
     {"rewarded game screen btn nextLevel false"},
     {"rewarded_complete game screen btn nextLevel false", "rewarded_started game screen btn nextLevel"}, {}},
    {"InterstitialNotReadyCompletesBeforeItStartsAndHasContinuedOnReturn",
     {{Op::InterstitialLoads}, {Op::Wait, 10.2f}, {Op::NotReady}, {Op::ShowInterstitial, 0, kWin},
      {Op::ExpectCalls, 1}},
     {"interstitial win screen btn nextLevel"},
     {"interstitial_complete win screen btn nextLevel", "interstitial_started win screen btn nextLevel"}, {}},
    {"RewardedDisplayFailureClosesWithDefaultAndNoReward",
     {{Op::RewardedLoads}, {Op::ShowRewarded, 0, kSkip}, {Op::RewardedDisplayFails}},
     {"rewarded game screen btn nextLevel false"},
     {"rewarded_started game screen btn nextLevel", "rewarded_complete default false"}, {kSkip}},
    {"InterstitialDisplayFailureContinues",
     {{Op::InterstitialLoads}, {Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin}, {Op::InterstitialDisplayFails}},
     {"interstitial win screen btn nextLevel"},
     {"interstitial_started win screen btn nextLevel", "interstitial_complete default"}, {kWin}},
    {"AfterARewardedVideoTheNextInterstitialWaitsTheLoopTimer",
     {{Op::InterstitialLoads}, {Op::RewardedLoads}, {Op::Wait, 10.2f}, {Op::ShowRewarded, 0, kSkip}, {Op::Reward},
      {Op::RewardedHidden}, {Op::ShowInterstitial, 0, kWin}, {Op::ExpectCalls, 2}, {Op::Wait, 19.5f},
      {Op::ShowInterstitial, 0, kWin}, {Op::ExpectCalls, 3}, {Op::Wait, 0.7f}, {Op::ShowInterstitial, 0, kWin},
      {Op::ExpectCalls, 3}, {Op::InterstitialHidden}},
     {"rewarded game screen btn nextLevel true", "interstitial win screen btn nextLevel",
      "interstitial win screen btn nextLevel", "interstitial win screen btn nextLevel"},
     {"rewarded_started game screen btn nextLevel", "rewarded_complete game screen btn nextLevel true",
      "interstitial_started win screen btn nextLevel", "interstitial_complete default"},
     {kSkip, kWin}},
    {"ARepeatedCloseAndALateRewardReachNeitherThisShowNorTheNext",
     {{Op::RewardedLoads}, {Op::ShowRewarded, 0, kSkip}, {Op::RewardedHidden}, {Op::RewardedHidden}, {Op::Reward},
      {Op::ExpectCalls, 1}, {Op::RewardedLoads}, {Op::ShowRewarded, 0, kSkip}, {Op::RewardedHidden}},
     {"rewarded game screen btn nextLevel false", "rewarded game screen btn nextLevel false"},
     {"rewarded_started game screen btn nextLevel", "rewarded_complete game screen btn nextLevel false",
      "rewarded_started game screen btn nextLevel", "rewarded_complete game screen btn nextLevel false"},
     {kSkip, kSkip}},
    {"ARepeatedInterstitialCloseRunsTheContinuationOnce",
     {{Op::InterstitialLoads}, {Op::Wait, 10.2f}, {Op::ShowInterstitial, 0, kWin}, {Op::InterstitialHidden},
      {Op::InterstitialHidden}, {Op::InterstitialDisplayFails}},
     {"interstitial win screen btn nextLevel"},
     {"interstitial_started win screen btn nextLevel", "interstitial_complete default"}, {kWin}},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const FacadeCase& c, std::ostream* os) { *os << c.name; }

class AdsFacadeScript : public ServicesFixture, public ::testing::WithParamInterface<FacadeCase> {};

}  // namespace

TEST_P(AdsFacadeScript, KeepsItsGatesAndContinuations) {
    const FacadeCase& c = GetParam();
    ServiceOptions options;
    options.autoShow = c.autoShow;
    Build(options);
    // Building the services already sends events; remembering their number lets the comparison
    // below start with the first event of the script.
    const std::size_t sessionEvents = sink->events.size();

    std::vector<std::string> calls;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // The continuation may run in a later step, so each lambda holds its own copy of the
        // placement. The list of calls is captured by reference and therefore has to outlive every
        // show of the script.
        const std::string placement = s.text;
        switch (s.op) {
            case Op::InterstitialLoads: network->InterstitialLoads(); break;
            case Op::RewardedLoads: network->RewardedLoads(); break;
            // The facade gets no report of this and still takes the ads for loaded. The next show
            // therefore passes its gates and fails only at the network, which is why those cases
            // expect the complete event before the started one.
            case Op::NotReady: network->interstitialReady = network->rewardedReady = false; break;
            case Op::Wait: Wait(s.value); break;
            // At scale 2 a wait of 5.2 s adds 10.4 s of game time and passes the first timer of 10
            // s. At scale 0.5 a wait of 10.2 s adds only 5.1 s, so the request is refused and
            // continues at once.
            case Op::TimeScale: engine::Time::SetTimeScale(s.value); break;
            case Op::ShowInterstitial:
                MyAdsManager::InterstitialShow([&calls, placement] { calls.push_back("interstitial " + placement); },
                                               placement);
                break;
            case Op::ShowRewarded:
                MyAdsManager::RewardedShow(
                    [&calls, placement](bool r) { calls.push_back("rewarded " + placement + (r ? " true" : " false")); },
                    placement);
                break;
            case Op::InterstitialHidden: network->InterstitialHidden(); break;
            case Op::InterstitialDisplayFails: network->InterstitialDisplayFails(); break;
            case Op::Reward: network->Reward(); break;
            case Op::RewardedHidden: network->RewardedHidden(); break;
            case Op::RewardedDisplayFails: network->RewardedDisplayFails(); break;
            // Tells a continuation that ran inside the show call from one that waits for the
            // close; the final comparison alone would see the same list in both cases.
            case Op::ExpectCalls: EXPECT_EQ(calls.size(), static_cast<std::size_t>(s.value)) << "at step " << i; break;
        }
    }
    EXPECT_EQ(calls, c.calls);
    std::vector<std::string> events;
    for (std::size_t i = sessionEvents; i < sink->events.size(); ++i) events.push_back(Describe(sink->events[i]));
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(network->shownPlacements, c.shown);
    // Holds for refused, failed and closed shows alike: a flag left set would make the facade
    // refuse the requests that follow.
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsFacadeScript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FacadeCase>& info) { return std::string(info.param.name); });

using AdsFacade = ServicesFixture;

TEST_F(AdsFacade, WritesItsConsoleLinesWithBooleansAsTrueAndFalse) {
    Build();
    network->RewardedLoads();
    // Refused because the first timer has not run out, while the rewarded show below is not held
    // back by that timer. A null continuation is accepted in both calls.
    MyAdsManager::InterstitialShow(nullptr, kWin);
    MyAdsManager::RewardedShow(nullptr, kSkip);
    network->Reward();
    network->RewardedHidden();
    EXPECT_TRUE(log.Contains("[MyAds] InterstitialShow isShowingAds - False interstitialTimerOver - False"));
    EXPECT_TRUE(log.Contains("[MyAds] RewardedShow isShowingAds = False _isRewardedLoaded = True"));
    EXPECT_TRUE(log.Contains("[MyAds] RewardedShowAction(placeName = game screen btn nextLevel)"));
    EXPECT_TRUE(log.Contains("[MyMediationAdapter] RewardedShowFeedback - isReady True"));
    // The True that ends this line and the next is the state of the connection, not the reward.
    EXPECT_TRUE(log.Contains("Ads Event: video_ads_available rewarded game screen btn nextLevel True"));
    EXPECT_TRUE(log.Contains("Ads Event: video_ads_watch rewarded game screen btn nextLevel True"));
    EXPECT_TRUE(log.Contains("[MyAds] RewardedClosed"));
    EXPECT_TRUE(log.Contains("[MyAds] RewardedLoaded() - True"));
}

TEST_F(AdsFacade, AdsEventReportsWhetherTheDeviceIsOnline) {
    auto offline = std::make_unique<engine::services::LocalDeviceServices>();
    offline->SetNetworkReachable(false);
    // Installed before Build, so that the services start on a device that is already offline.
    engine::services::DeviceServices::Install(std::move(offline));
    Build();
    network->RewardedLoads();
    // A video that is already loaded starts without a connection too; only the logged flag
    // differs.
    MyAdsManager::RewardedShow(nullptr, kSkip);
    EXPECT_TRUE(log.Contains("Ads Event: video_ads_started rewarded game screen btn nextLevel False"));
    network->RewardedHidden();
}

TEST_F(AdsFacade, RewardedEnableRaisesTheCurrentAvailabilityToEveryListener) {
    Build();
    std::vector<std::string> heard;
    auto first = MyAdsManager::RewardedEnable([&](bool a) { heard.push_back(std::string("first ") + (a ? "1" : "0")); });
    network->RewardedLoads();
    auto second = MyAdsManager::RewardedEnable([&](bool a) { heard.push_back(std::string("second ") + (a ? "1" : "0")); });
    // Enabling a listener raises the availability to all listeners, so the first one hears 0 when
    // it is added, 1 at the load and 1 again when the second is added. A listener must therefore
    // cope with a value it already knows.
    const std::vector<std::string> expected = {"first 0", "first 1", "first 1", "second 1"};
    EXPECT_EQ(heard, expected);

    MyAdsManager::RewardedDisable(first);
    heard.clear();
    MyAdsManager::RewardedShow(nullptr, kSkip);  // a show makes the video unavailable
    EXPECT_EQ(heard, std::vector<std::string>{"second 0"});
    network->RewardedHidden();
}

TEST(MyMediationAdapter, RetryDelaysDoubleFromTwoAndStopAtSixtyFourSeconds) {
    // The delay is 2 to the power of the attempt up to attempt 6, which gives 64, and stays there.
    // The attempt of 100000 makes sure that the doubling is bounded and does not overflow.
    const std::vector<std::pair<int, float>> table = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64},
                                                      {7, 64}, {12, 64}, {40, 64}, {100000, 64}};
    for (const auto& [attempt, delay] : table) EXPECT_EQ(MyMediationAdapter::RetryDelaySeconds(attempt), delay) << attempt;
}

TEST_F(AdsFacade, FailedLoadsRetryAfterTwoFourAndEightSecondsAndAnyLoadResetsTheCount) {
    Build();
    // Build itself asks for the first load, so the counts below start from 1.
    ASSERT_EQ(network->interstitialLoads, 1);
    // Each failure: no reload just before its delay, one just after.
    const float delays[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) {
        network->InterstitialLoadFails();
        EXPECT_EQ(MyMediationAdapter::retryAttempt(), i + 1);
        // Stops 0.2 s short of the delay, and the wait below ends 0.2 s past it. For the first
        // failure that is 1.8 s with no reload and 2.2 s with one; the margin of two frames
        // absorbs the rounding to whole frames.
        Wait(delays[i] - 0.2f);
        EXPECT_EQ(network->interstitialLoads, 1 + i) << "reloaded before " << delays[i] << " s";
        Wait(0.4f);
        EXPECT_EQ(network->interstitialLoads, 2 + i) << "not reloaded after " << delays[i] << " s";
    }
    // A rewarded load in between resets the shared count: the next failure waits 2 s again.
    network->RewardedLoads();
    EXPECT_EQ(MyMediationAdapter::retryAttempt(), 0);
    // The count stands at 4 after the loop. Had the rewarded load not reset the attempts, this
    // failure would be the fourth, wait 16 s and leave the count at 4 instead of 5.
    network->InterstitialLoadFails();
    Wait(2.2f);
    EXPECT_EQ(network->interstitialLoads, 5);
}

TEST_F(AdsFacade, LoadsFailingForLongWaitAtMostSixtyFourSecondsBetweenTries) {
    Build();
    // No time passes between the failures, so twelve retries are pending together, after 2, 4, 8,
    // 16 and 32 s and seven times 64 s. Each must lead to its own load request.
    for (int i = 0; i < 12; ++i) network->InterstitialLoadFails();
    const int before = network->interstitialLoads;
    Wait(64.3f);
    // All twelve retries were due within the cap.
    EXPECT_EQ(network->interstitialLoads, before + 12);
}

TEST_F(AdsFacade, AnEmptyBannerIdentifierCreatesNoBannerAndShowAndHideDoNothing) {
    ServiceOptions o;
    o.bannerId = "";
    // Automatic showing is on, so the empty identifier has to stop that path as well as the two
    // explicit calls.
    o.bannerAutoShow = true;
    Build(o);
    MyAdsManager::BannerShow();
    MyAdsManager::BannerHide();
    EXPECT_TRUE(network->bannersCreated.empty());
    EXPECT_EQ(network->bannerShows, 0);
    EXPECT_EQ(network->bannerHides, 0);
}

TEST_F(AdsFacade, TheBannerIsCreatedShownAndReportedLoaded) {
    ServiceOptions o;
    o.bannerAutoShow = true;
    Build(o);
    network->BannerLoads();
    MyAdsManager::BannerHide();
    EXPECT_EQ(network->bannersCreated, std::vector<std::string>{"banner"});
    // The single show comes from the automatic one, as the test itself does not call BannerShow.
    EXPECT_EQ(network->bannerShows, 1);
    EXPECT_EQ(network->bannerHides, 1);
    const auto names = sink->Names();
    // Only the last three names are compared, because Build sends other events first.
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"banner_started", "banner_loaded", "banner_completed"}));
}

TEST_F(AdsFacade, AShowTheNetworkNeverClosesIsClosedAfterItsLengthAndTheGrace) {
    Build();
    network->InterstitialLoads();
    // Passes the first timer of 10 s; otherwise the request would be refused and continue at once.
    Wait(10.2f);
    int calls = 0;
    MyAdsManager::InterstitialShow([&] { ++calls; }, kWin);
    engine::Time::SetTimeScale(0);  // an ad pauses the game: the guard counts real time
    // The ad's length of 3 s and the grace of 10 s put the guard at 13 s. The checks fall at 12.7
    // s, before it, and at 13.2 s, after it.
    Wait(3 + 10 - 0.3f);
    EXPECT_EQ(calls, 0);
    Wait(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
    network->InterstitialHidden();  // the close that finally comes changes nothing
    EXPECT_EQ(calls, 1);
    // One load came from Build and one from the guard's close, so the late close must not ask for
    // a third.
    EXPECT_EQ(network->interstitialLoads, 2);  // and a new ad is being loaded
}

TEST_F(AdsFacade, TheGuardClosesARewardedVideoWithTheRewardOnlyIfItWasGranted) {
    Build();
    // The order matters: the round without a reward comes second, so a reward remembered from the
    // first round would show up as a wrong true.
    for (bool granted : {true, false}) {
        network->RewardedLoads();
        std::vector<bool> replies;
        MyAdsManager::RewardedShow([&](bool r) { replies.push_back(r); }, kSkip);
        if (granted) network->Reward();
        // The guard is due after 25 s, the video's 15 s and the grace of 10 s. It hands on the
        // reward noted so far, and the single reply shows that the continuation ran once.
        Wait(15 + 10 + 0.3f);
        EXPECT_EQ(replies, std::vector<bool>{granted});
        EXPECT_FALSE(MyAdsManager::IsShowingAds());
    }
}

TEST_F(AdsFacade, FailedToShowStillRunsTheContinuation) {
    Build();
    network->RewardedLoads();
    std::vector<bool> replies;
    MyAdsManager::RewardedShow([&](bool r) { replies.push_back(r); }, kSkip);
    // Ends the show from outside the network's reports: the message is logged with the facade's
    // prefix, and the waiting continuation gets false.
    MyAdsManager::FailedToShow("display error");
    EXPECT_EQ(replies, std::vector<bool>{false});
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
    EXPECT_TRUE(log.Contains("[MyAds] display error"));
}

TEST_F(AdsFacade, WithoutAnAdapterEveryShowContinuesAtOnce) {
    // No adapter: nothing reports an ad as loaded.
    services = engine::GameObject::Create("Services");
    // With a first timer of 0 and a few frames to run it out, the interstitial is refused for want
    // of a loaded ad and not because of the timer.
    services->AddComponent<MyAdsManager>()->interstitialFirstTimer = 0;
    engine.RunFrames(3);
    int interstitials = 0;
    std::vector<bool> rewarded;
    MyAdsManager::InterstitialShow([&] { ++interstitials; }, kWin);
    MyAdsManager::RewardedShow([&](bool r) { rewarded.push_back(r); }, kSkip);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewarded, std::vector<bool>{false});
}

TEST_F(AdsFacade, TheAdapterPassesTheSdkKeyAndTheDeviceIdentifierButNeverLogsTheKey) {
    const std::string key(86, 'k');
    // The network has to be in place before the adapter becomes active, since the adapter
    // initialises it then.
    MyMediationAdapter::UseNetwork(network);
    auto* holder = engine::GameObject::Create("Adapter");
    // Keeping the holder inactive leaves time to set the key. No frame runs before the checks, so
    // the adapter must pass the key on while SetActive(true) is running.
    holder->SetActive(false);
    holder->AddComponent<MyMediationAdapter>()->mediationSdkKey = key;
    holder->SetActive(true);
    EXPECT_EQ(network->sdkKey, key);
    EXPECT_EQ(network->userId, engine::services::DeviceServices::Current().UniqueDeviceIdentifier());
    EXPECT_EQ(network->initializeCalls, 1);
    // The key is a long run of one letter that no ordinary message contains, so a match in any
    // line can only be the key itself.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(AdsFacade, AnAdTheNetworkCouldNotShowIsAskedForAgainSoAvailabilityComesBack) {
    Build();
    // Later checks count from these values, which already include the loads asked for by Build.
    const int interstitialLoads = network->interstitialLoads, rewardedLoads = network->rewardedLoads;
    network->RewardedLoads();
    network->rewardedReady = false;  // expired inside the network
    // The facade still believes the video is loaded, so the request reaches the network and fails
    // there. The failure has to clear the availability and ask for one new load, or rewarded shows
    // would stay refused.
    MyAdsManager::RewardedShow(nullptr, kSkip);
    EXPECT_FALSE(MyAdsManager::IsRewardedLoaded());
    EXPECT_EQ(network->rewardedLoads, rewardedLoads + 1);
    network->RewardedLoads();
    EXPECT_TRUE(MyAdsManager::IsRewardedLoaded());

    network->InterstitialLoads();
    Wait(20.2f);  // the rewarded close restarted the timer with the loop delay
    network->interstitialReady = false;
    MyAdsManager::InterstitialShow(nullptr, kWin);
    // The interstitial follows the same path, so again the ad no longer counts as loaded and
    // exactly one new load is asked for.
    EXPECT_FALSE(MyAdsManager::IsInterstitialLoaded());
    EXPECT_EQ(network->interstitialLoads, interstitialLoads + 1);
}

TEST_F(AdsFacade, TheGuardTakesTheShowItClosesOffTheNetworksScreen) {
    Build();
    network->InterstitialLoads();
    Wait(10.2f);
    int calls = 0;
    MyAdsManager::InterstitialShow([&] { ++calls; }, kWin);
    const std::uint64_t shown = network->lastShowId;
    Wait(3 + 10 + 0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(network->dismissed, std::vector<std::uint64_t>{shown}) << "the overlay goes with the close";
    for (const auto& line : log.Lines()) {
        const bool guardLine = line.text.find("did not close within") != std::string::npos;
        EXPECT_TRUE(!guardLine || line.level == engine::LogLevel::Warning) << line.text;
    }
    EXPECT_TRUE(log.Contains("did not close within"));
}

namespace {
// A video that played to its end (15 s) or was closed early, then the reward some seconds
// after the close (negative: none at all).
struct LateRewardCase {
    const char* name;
    float playedSeconds;
    float rewardAfterClose;
    bool granted;
    float repliedBy;  // seconds after the close when the one reply has come
};
class LateReward : public ServicesFixture, public ::testing::WithParamInterface<LateRewardCase> {};
}  // namespace

TEST_P(LateReward, AVideoWatchedToItsEndWaitsTwoSecondsForItsRewardAndRepliesOnce) {
    const LateRewardCase& c = GetParam();
    Build();
    network->RewardedLoads();
    std::vector<bool> replies;
    MyAdsManager::RewardedShow([&](bool r) { replies.push_back(r); }, kSkip);
    Wait(c.playedSeconds);
    network->RewardedHidden();
    float since = 0, repliedAt = -1;
    bool rewarded = false;
    for (; since < 4.0f; since += 0.1f) {
        if (!rewarded && c.rewardAfterClose >= 0 && since + 1e-3f >= c.rewardAfterClose) {
            network->Reward();
            rewarded = true;
        }
        if (repliedAt < 0 && !replies.empty()) repliedAt = since;
        Wait(0.1f);
    }
    ASSERT_EQ(replies.size(), 1u) << "exactly one reply";
    EXPECT_EQ(replies[0], c.granted);
    EXPECT_NEAR(repliedAt, c.repliedBy, 0.15f) << "the reply neither hurries nor lags";
    Wait(3);
    network->Reward();  // anything later changes nothing
    network->RewardedHidden();
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateReward,
    ::testing::Values(LateRewardCase{"RewardHalfASecondAfterTheClose", 15.0f, 0.5f, true, 0.5f},
                      LateRewardCase{"RewardRightAfterTheClose", 15.0f, 0.0f, true, 0.0f},
                      LateRewardCase{"RewardTooLate", 15.0f, 2.5f, false, 2.0f},
                      LateRewardCase{"NoRewardAtAll", 15.0f, -1.0f, false, 2.0f},
                      LateRewardCase{"ClosedEarlyRepliesAtOnce", 6.0f, 0.5f, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });
