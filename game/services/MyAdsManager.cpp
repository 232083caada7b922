/*
 * Decides whether an ad may be shown and makes sure the caller hears when it is over. A show
 * request checks the shared state, stores the continuation, marks the ad as showing and raises an
 * event for the adapter; the adapter's reports come back through the feedback, reward and close
 * operations. A close puts the state back to idle, runs the stored continuation and restarts the
 * interstitial timer on the current instance. A reward has to be reported before the close to
 * count.
 */
#include "game/services/MyAdsManager.h"

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DeviceServices.h"
#include "game/services/MyAnalyticsManager.h"

namespace Corvanta::Scripts::MyAds {

using Corvanta::Scripts::MyAnalytics::MyAnalyticsManager;

namespace {

// Which kind of ad the pending continuation belongs to; a close of any other kind is a
// network's repeat or a stray report.
enum class Showing { None, Interstitial, Rewarded };

// Shared by the static operations. At most one ad shows at a time, so _isShowingAds and showing
// change together, and at most one of the two continuations is waiting.
struct State {
    MyAdsManager* Instance = nullptr;
    bool _isInterstitialLoaded = false;
    bool _isRewardedLoaded = false;
    MyAdsManager::InterstitialClosedCallback _interstitialClosed;
    MyAdsManager::RewardedClosedCallback _rewardedClosed;
    bool _isShowingAds = false;
    bool _interstitialTimerOver = false;
    bool _gotReward = false;
    bool _rewardedClicked = false;
    Showing showing = Showing::None;
};
// Built at the first call, so it is ready even when another static object uses it during start-up.
State& S() {
    static State state;
    return state;
}
const engine::StaticStateReset kReset("MyAdsManager", &MyAdsManager::ResetState);

bool Connection() { return engine::services::DeviceServices::Current().IsNetworkReachable(); }

}  // namespace

void MyAdsManager::ResetState() {
    // Continuations still waiting are dropped without being called, and the instance is forgotten
    // until an Awake sets it again.
    S() = State{};
    BannerShowAction.Clear();
    BannerHideAction.Clear();
    InterstitialShowAction.Clear();
    RewardedShowAction.Clear();
    OnRewardedLoaded.Clear();
}

MyAdsManager* MyAdsManager::Instance() { return S().Instance; }
bool MyAdsManager::IsShowingAds() { return S()._isShowingAds; }
bool MyAdsManager::IsInterstitialLoaded() { return S()._isInterstitialLoaded; }
bool MyAdsManager::_isRewardedLoaded() { return S()._isRewardedLoaded; }

// The first component wins; a later one stays without effect on the timer, because Start returns
// early for it.
void MyAdsManager::Awake() {
    if (!S().Instance) S().Instance = this;
}

void MyAdsManager::Start() {
    if (S().Instance != this) return;
    RestartTimer(interstitialFirstTimer);
}

void MyAdsManager::OnDestroy() {
    if (S().Instance == this) S().Instance = nullptr;
}

// The old timer is stopped first, so two delays never run side by side and set the flag too early.
// On an inactive object no new timer starts.
void MyAdsManager::RestartTimer(float delay) {
    StopAllCoroutines();
    if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(InterstitialTimer(delay));
}

// The flag must be set before the automatic show, which would otherwise be refused. If no ad is
// loaded then, the flag stays true and a later request can pass.
engine::Coroutine MyAdsManager::InterstitialTimer(float delay) {
    co_await engine::WaitForSeconds{delay};
    S()._interstitialTimerOver = true;
    if (interstitialAutoShow) InterstitialShow(nullptr, "default");
}

void MyAdsManager::InterstitialShow(InterstitialClosedCallback interstitialClosed, const std::string& placeName) {
    auto& s = S();
    engine::Log("[MyAds] InterstitialShow isShowingAds - ", s._isShowingAds, " interstitialTimerOver - ",
                s._interstitialTimerOver);
    // A refusal still runs the continuation, so the game's flow goes on. With the default first
    // timer of 30 s, a request at 20 s ends here even if an ad is loaded.
    if (s._isShowingAds || !s._isInterstitialLoaded || !s._interstitialTimerOver) {
        if (interstitialClosed) interstitialClosed();
        return;
    }
    // The state is complete before the event is raised: the adapter can report a failure from
    // inside Raise, and InterstitialClosed must then find the kind of ad and its continuation.
    s._interstitialClosed = std::move(interstitialClosed);
    s._isShowingAds = true;
    s._isInterstitialLoaded = false;
    s._interstitialTimerOver = false;
    s.showing = Showing::Interstitial;
    InterstitialShowAction.Raise(placeName);
    MyAnalyticsManager::InterstitialShow(placeName);
}

void MyAdsManager::InterstitialShowFeedback(bool result, const std::string& placeName, const std::string& mediatorName) {
    engine::Log("[", mediatorName, "] InterstitialShowFeedback - isReady ", result);
    if (result) {
        MyAnalyticsManager::AdsEvent("video_ads_available", "interstitial", placeName, "success", Connection());
        MyAnalyticsManager::AdsEvent("video_ads_started", "interstitial", placeName, "start", Connection());
        MyAnalyticsManager::AdsEvent("video_ads_watch", "interstitial", placeName, "watched", Connection());
    } else {
        // Nothing was shown, so no close will come from the network; closing here runs the
        // caller's continuation.
        InterstitialClosed(placeName);
        MyAnalyticsManager::AdsEvent("video_ads_available", "interstitial", placeName, "not_available", Connection());
    }
}

void MyAdsManager::InterstitialClosed(const std::string& placeName) {
    auto& s = S();
    if (s.showing != Showing::Interstitial) {
        engine::Log("[MyAds] InterstitialClosed ignored: no interstitial is showing");
        return;
    }
    engine::Log("[MyAds] InterstitialClosed");
    MyAnalyticsManager::InterstitialClosed(placeName);
    // Idle again before the continuation runs: a rewarded video asked for from inside it can pass,
    // while an interstitial is refused because its timer flag is cleared as well.
    s._isShowingAds = false;
    s._interstitialTimerOver = false;
    s.showing = Showing::None;
    // Taken before the call: the continuation may ask for the next ad at once.
    auto continuation = std::move(s._interstitialClosed);
    s._interstitialClosed = nullptr;
    if (continuation) continuation();
    // The instance is read after the continuation, which may have changed it. Without one no timer
    // starts, and the flag stays false.
    if (auto* instance = S().Instance) instance->RestartTimer(instance->interstitialLoopTimer);
}

void MyAdsManager::RewardedShow(RewardedClosedCallback rewardedClosed, const std::string& placeName) {
    auto& s = S();
    engine::Log("[MyAds] RewardedShow isShowingAds = ", s._isShowingAds, " _isRewardedLoaded = ", s._isRewardedLoaded);
    if (s._isShowingAds || !s._isRewardedLoaded) {
        if (rewardedClosed) rewardedClosed(false);
        return;
    }
    s._rewardedClosed = std::move(rewardedClosed);
    engine::Log("[MyAds] RewardedShowAction(placeName = ", placeName, ")");
    s._isShowingAds = true;
    // A rewarded video is not held back by the timer, but it takes away a pause already earned, so
    // an interstitial does not follow right after it.
    s._interstitialTimerOver = false;
    s.showing = Showing::Rewarded;
    s._gotReward = false;  // only a reward granted during this show counts for it
    // Tells the listeners that the video is used up. The ad is already marked as showing, so a
    // listener that asks for another one here is refused.
    RewardedLoaded(false);
    RewardedShowAction.Raise(placeName);
    MyAnalyticsManager::RewardedShow(placeName);
}

void MyAdsManager::RewardedShowFeedback(bool available, const std::string& placeName, const std::string& mediatorName) {
    engine::Log("[", mediatorName, "] RewardedShowFeedback - isReady ", available);
    if (available) {
        MyAnalyticsManager::AdsEvent("video_ads_available", "rewarded", placeName, "success", Connection());
        MyAnalyticsManager::AdsEvent("video_ads_started", "rewarded", placeName, "start", Connection());
    } else {
        // Ends the show with the reward flag still false, so the caller gets false.
        RewardedClosed(false, placeName);
        MyAnalyticsManager::AdsEvent("video_ads_available", "rewarded", placeName, "not_available", Connection());
    }
}

void MyAdsManager::RewardedReward() {
    if (S().showing != Showing::Rewarded) {
        engine::Log("[MyAds] RewardedReward ignored: no rewarded video is showing");
        return;
    }
    // Only remembered here; the caller learns of it when RewardedClosed passes the flag to the
    // continuation.
    S()._gotReward = true;
}

void MyAdsManager::RewardedClicked() {
    if (S().showing == Showing::Rewarded) S()._rewardedClicked = true;
}

void MyAdsManager::RewardedClosed(bool available, const std::string& placeName) {
    auto& s = S();
    if (s.showing != Showing::Rewarded) {
        engine::Log("[MyAds] RewardedClosed ignored: no rewarded video is showing");
        return;
    }
    engine::Log("[MyAds] RewardedClosed");
    // The argument decides only whether a watch is reported; whether the player is rewarded
    // depends on _gotReward.
    if (available) MyAnalyticsManager::AdsEvent("video_ads_watch", "rewarded", placeName, "watched", Connection());
    s._isShowingAds = false;
    s.showing = Showing::None;
    MyAnalyticsManager::RewardedClosed(placeName, s._gotReward);
    s._rewardedClicked = false;
    // A timer started before the video may have run out during it, so the flag is cleared once
    // more and the full loop delay begins below.
    s._interstitialTimerOver = false;
    auto continuation = std::move(s._rewardedClosed);
    s._rewardedClosed = nullptr;
    // Copied before the flag is cleared: the continuation may start another show, and this result
    // must not leak into it.
    const bool gotReward = s._gotReward;
    s._gotReward = false;
    if (continuation) continuation(gotReward);
    if (auto* instance = S().Instance) instance->RestartTimer(instance->interstitialLoopTimer);
}

void MyAdsManager::FailedToShow(const std::string& errorCode) {
    engine::Log("[MyAds] ", errorCode);
    // The ad that failed still owes its caller the continuation: it ends through its close.
    switch (S().showing) {
        case Showing::Interstitial: InterstitialClosed("default"); break;
        case Showing::Rewarded: RewardedClosed(false, "default"); break;
        case Showing::None: break;
    }
    S()._isShowingAds = false;
}

void MyAdsManager::RewardedLoaded(bool loaded) {
    engine::Log("[MyAds] RewardedLoaded() - ", loaded);
    S()._isRewardedLoaded = loaded;
    OnRewardedLoaded.Raise(loaded);
}

void MyAdsManager::InterstitialLoaded() {
    engine::Log("[MyAds] InterstitialLoaded");
    S()._isInterstitialLoaded = true;
}

engine::Subscription MyAdsManager::RewardedEnable(RewardedAvailableCallback rewardedAvailable) {
    // Added before the raise, so the new listener hears the current state too.
    auto subscription = OnRewardedLoaded.Add(std::move(rewardedAvailable));
    OnRewardedLoaded.Raise(S()._isRewardedLoaded);
    return subscription;
}

void MyAdsManager::RewardedDisable(engine::Subscription& rewardedAvailable) { rewardedAvailable.Reset(); }

void MyAdsManager::BannerShow() {
    BannerShowAction.Raise();
    MyAnalyticsManager::BannerShow();
}

void MyAdsManager::BannerHide() {
    BannerHideAction.Raise();
    MyAnalyticsManager::BannerClosed();
}

void MyAdsManager::Reflect(engine::FieldVisitor& v) {
    v.Field("interstitialFirstTimer", interstitialFirstTimer);
    v.Field("interstitialLoopTimer", interstitialLoopTimer);
    v.Field("interstitialAutoShow", interstitialAutoShow);
}

TUBULA_REGISTER_COMPONENT(MyAdsManager)

}  // namespace Corvanta::Scripts::MyAds
