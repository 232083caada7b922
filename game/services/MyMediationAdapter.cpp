#include "game/services/MyMediationAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DeviceServices.h"
#include "engine/time/Time.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyAnalyticsManager.h"
#include "game/services/MyProductAnalytics.h"

namespace Corvanta::Scripts::MyAds {

using Corvanta::Scripts::MyAnalytics::MyAnalyticsManager;
using Corvanta::Scripts::MyAnalytics::MyProductAnalytics;

namespace {

struct State {
    MyMediationAdapter* instance = nullptr;
    // Waits here for the next adapter to wake, which takes it over; UseNetwork must therefore be
    // called before that Awake.
    std::shared_ptr<AdNetwork> nextNetwork;
    std::string _interstitialAdUnitId, _rewardedAdUnitId, _bannerAdUnitId;
    // One counter for both formats: a failed load of either raises it, and a successful load of
    // either sets it back to 0.
    int retryAttempt = 0;
};
State& S() {
    static State state;
    return state;
}
const engine::StaticStateReset kReset("MyMediationAdapter", &MyMediationAdapter::ResetState);

// 86 characters of letters, digits, '-' and '_'; anything else cannot be a working key.
bool LooksLikeSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

void MyMediationAdapter::ResetState() { S() = State{}; }
MyMediationAdapter* MyMediationAdapter::instance() { return S().instance; }
void MyMediationAdapter::UseNetwork(std::shared_ptr<AdNetwork> network) { S().nextNetwork = std::move(network); }
int MyMediationAdapter::retryAttempt() { return S().retryAttempt; }

float MyMediationAdapter::RetryDelaySeconds(int attempt) {
    // 2, 4, 8 ... as before, but never more than a minute or so: after a long time offline
    // the game must not wait hours for its next ad.
    const int exponent = std::clamp(attempt, 0, 6);
    // Attempt 1 gives 2 s and attempt 3 gives 8 s. Attempt 9 is clamped to 6, so 64 s goes into
    // the comparison with the upper limit; a negative attempt counts as 0 and gives 1 s.
    return std::min(kMaxRetryDelay, std::ldexp(1.0f, exponent));
}

// A network handed over in code wins over the one set on the component. The result is null when
// neither is there or the referenced object is not an AdNetwork, so callers check it.
AdNetwork* MyMediationAdapter::Network() const {
    if (_ownedNetwork) return _ownedNetwork.get();
    return dynamic_cast<AdNetwork*>(network.Get());
}

void MyMediationAdapter::Awake() {
    auto& s = S();
    // A second adapter stops here and leaves the network meant for the next one in place.
    if (s.instance) return;
    s.instance = this;
    _mediationName = "MyMediationAdapter";
    _ownedNetwork = std::move(s.nextNetwork);
    s.nextNetwork = nullptr;
    s._interstitialAdUnitId = andorindInterId;
    s._rewardedAdUnitId = androidRewardId;
    s._bannerAdUnitId = androidBannerId;
    AdNetwork* net = Network();
    if (!net) {
        engine::LogWarning("[", _mediationName, "] No ad network is set: no ad will be shown");
        return;
    }
    // Attached before InitializeSdk, because a network may report that it is ready from inside
    // that call.
    _networkListeners.push_back(net->OnSdkInitializedEvent.Add([this] { OnSdkInitialized(); }));
    // The key goes to the network only; it is never written to the log.
    if (!LooksLikeSdkKey(mediationSdkKey))
        engine::Log("[", _mediationName, "] The SDK key is not configured (", net->NetworkName(),
                    " does not need one)");
    // Passed on whatever the check said: an odd key only causes the log line.
    net->SetSdkKey(mediationSdkKey);
    net->InitializeSdk();
    net->SetUserId(engine::services::DeviceServices::Current().UniqueDeviceIdentifier());
}

void MyMediationAdapter::OnEnable() {
    if (S().instance != this) return;  // a second adapter would show every ad twice
    _facadeActions.push_back(MyAdsManager::InterstitialShowAction.Add([this](const std::string& p) { InterstitialShow(p); }));
    _facadeActions.push_back(MyAdsManager::RewardedShowAction.Add([this](const std::string& p) { RewardedShow(p); }));
    _facadeActions.push_back(MyAdsManager::BannerShowAction.Add([this] { BannerShow(); }));
    _facadeActions.push_back(MyAdsManager::BannerHideAction.Add([this] { BannerHide(); }));
}

// The network listeners stay, so an ad already on screen can still report its end.
void MyMediationAdapter::OnDisable() { _facadeActions.clear(); }

void MyMediationAdapter::OnDestroy() {
    // The listeners hold this object's address and must be gone before it is destroyed.
    _networkListeners.clear();
    _facadeActions.clear();
    if (S().instance == this) S().instance = nullptr;
}

// Meant to run once per adapter, since each run adds the listeners again. The loads come last
// within each format, after the listeners that receive their results.
void MyMediationAdapter::OnSdkInitialized() {
    if (AdNetwork* net = Network(); net && isDebug) net->ShowMediationDebugger();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBanner();
}

// Tells whether a report belongs to the show in progress. With current show 7, a report for 6 is
// dropped, while 7 and 0 pass. The current id is still 0 while the network's show call is running,
// so reports made inside that call pass as well.
bool MyMediationAdapter::IsCurrent(bool pending, std::uint64_t current, const AdInfo& info) {
    if (!pending) return false;
    // A network that numbers no shows (0) is taken at its word.
    return info.showId == 0 || current == 0 || info.showId == current;
}

// --- interstitials ---

void MyMediationAdapter::InitializeInterstitialAds() {
    AdNetwork* net = Network();
    _networkListeners.push_back(net->OnInterstitialLoadedEvent.Add([](const std::string&) {
        MyAdsManager::InterstitialLoaded();
        S().retryAttempt = 0;
    }));
    _networkListeners.push_back(net->OnInterstitialLoadFailedEvent.Add([this](const std::string&, int) {
        // Raised before the retry is planned, because the delay is worked out from the new value.
        S().retryAttempt += 1;
        ScheduleRetry("LoadInterstitial", &MyMediationAdapter::LoadInterstitial);
    }));
    _networkListeners.push_back(
        net->OnInterstitialAdFailedToDisplayEvent.Add([this](const std::string&, int, const AdInfo& info) {
            // A failure to display and a hidden report both end the show. The first one clears the
            // pending flag, so the other is dropped if no new show has begun.
            if (!IsCurrent(_interstitialPending, _interstitialShowId, info)) return;
            EndInterstitial();
        }));
    _networkListeners.push_back(net->OnInterstitialHiddenEvent.Add([this](const std::string&, const AdInfo& info) {
        if (!IsCurrent(_interstitialPending, _interstitialShowId, info)) return;
        EndInterstitial();
    }));
    LoadInterstitial();
}

void MyMediationAdapter::LoadInterstitial() {
    if (AdNetwork* net = Network(); net && !S()._interstitialAdUnitId.empty())
        net->LoadInterstitial(S()._interstitialAdUnitId);
}

void MyMediationAdapter::EndInterstitial() {
    // The show is over before the facade is told, because InterstitialClosed runs the game's
    // continuation. The new generation also makes the guard of this show give up.
    _interstitialPending = false;
    _interstitialShowId = 0;
    ++_interstitialGeneration;
    MyAdsManager::InterstitialClosed("default");
    LoadInterstitial();
}

void MyMediationAdapter::InterstitialShow(const std::string& placeName) {
    AdNetwork* net = Network();
    const std::string& id = S()._interstitialAdUnitId;
    bool ready = net && !id.empty() && net->IsInterstitialReady(id);
    if (ready) {
        // Set before the network is called: it may report the end from inside ShowInterstitial,
        // and IsCurrent would drop that report without the pending flag.
        _interstitialPending = true;
        _interstitialShowId = 0;
        // Tells afterwards whether the show ended inside the call. If this is 5, an end in between
        // makes the member 6, so neither branch below runs and no guard is started.
        const std::uint64_t generation = ++_interstitialGeneration;
        const std::uint64_t showId = net->ShowInterstitial(id, placeName);
        if (showId == 0 && _interstitialPending && generation == _interstitialGeneration) {
            _interstitialPending = false;  // the network could not start it after all
            ready = false;
        } else if (_interstitialPending && generation == _interstitialGeneration) {
            // From here on, reports numbered for another show are refused. An expected 30 s with a
            // grace of 10 s, for example, lets the guard wait 40 s.
            _interstitialShowId = showId;
            StartCoroutine(CloseGuard(AdFormat::Interstitial, generation,
                                      net->ExpectedShowSeconds(AdFormat::Interstitial) + closeGuardGrace));
        }
    }
    // With false, the facade closes the ad it had marked as showing and runs the caller's
    // continuation.
    MyAdsManager::InterstitialShowFeedback(ready, placeName, _mediationName);
    // The facade now counts the interstitial as used up: ask for one again, or none would
    // ever be reported loaded for the rest of the session.
    if (!ready) LoadInterstitial();
}

// --- rewarded videos ---

void MyMediationAdapter::InitializeRewardedAds() {
    AdNetwork* net = Network();
    _networkListeners.push_back(net->OnRewardedAdLoadedEvent.Add([](const std::string&) {
        S().retryAttempt = 0;
        MyAdsManager::RewardedLoaded(true);
    }));
    _networkListeners.push_back(net->OnRewardedAdLoadFailedEvent.Add([this](const std::string&, int) {
        MyAdsManager::RewardedLoaded(false);
        S().retryAttempt += 1;
        ScheduleRetry("LoadRewardedAd", &MyMediationAdapter::LoadRewardedAd);
    }));
    _networkListeners.push_back(
        net->OnRewardedAdFailedToDisplayEvent.Add([this](const std::string&, int, const AdInfo& info) {
            if (!IsCurrent(_rewardedPending, _rewardedShowId, info)) return;
            EndRewarded(false, "default");
        }));
    _networkListeners.push_back(net->OnRewardedAdDisplayedEvent.Add([](const std::string&, const AdInfo&) {}));
    _networkListeners.push_back(net->OnRewardedAdClickedEvent.Add([this](const std::string&, const AdInfo& info) {
        if (IsCurrent(_rewardedPending, _rewardedShowId, info)) MyAdsManager::RewardedClicked();
    }));
    _networkListeners.push_back(net->OnRewardedAdHiddenEvent.Add([this](const std::string&, const AdInfo& info) {
        if (!IsCurrent(_rewardedPending, _rewardedShowId, info) || _rewardedAwaitingReward) return;
        OnRewardedHidden();
    }));
    _networkListeners.push_back(
        net->OnRewardedAdReceivedRewardEvent.Add([this](const std::string&, const AdReward&, const AdInfo& info) {
            if (!IsCurrent(_rewardedPending, _rewardedShowId, info)) {
                engine::Log("[", _mediationName, "] A reward for a show that has ended is dropped");
                return;
            }
            _rewardedGotReward = true;
            MyAdsManager::RewardedReward();
            if (_rewardedAwaitingReward) EndRewarded(true, _rewardedCurrentName);
        }));
    LoadRewardedAd();
}

void MyMediationAdapter::LoadRewardedAd() {
    AdNetwork* net = Network();
    if (!net || S()._rewardedAdUnitId.empty()) return;
    // Reported before the request: a network that answers from inside the load call would
    // otherwise have its "loaded" overwritten with false.
    MyAdsManager::RewardedLoaded(false);
    net->LoadRewardedAd(S()._rewardedAdUnitId);
}

void MyMediationAdapter::OnRewardedHidden() {
    AdNetwork* net = Network();
    const float played = engine::Time::unscaledTime() - _rewardedStartedAt;
    // Played to its end, as far as a clock on this side can tell (frames are coarse).
    const bool toItsEnd = net && played + 0.1f >= net->ExpectedShowSeconds(AdFormat::Rewarded);
    if (_rewardedGotReward || !toItsEnd) {
        EndRewarded(true, _rewardedCurrentName);
        return;
    }
    _rewardedAwaitingReward = true;
    StartCoroutine(AwaitLateReward(_rewardedGeneration));
}

engine::Coroutine MyMediationAdapter::AwaitLateReward(std::uint64_t generation) {
    co_await engine::WaitForSecondsRealtime{kLateRewardWait};
    if (!_rewardedPending || generation != _rewardedGeneration) co_return;  // the reward came
    engine::Log("[", _mediationName, "] No reward came within ", kLateRewardWait, " s of the close");
    EndRewarded(true, _rewardedCurrentName);
}

void MyMediationAdapter::EndRewarded(bool displayed, const std::string& placeName) {
    _rewardedPending = false;
    _rewardedAwaitingReward = false;
    _rewardedGotReward = false;
    _rewardedShowId = 0;
    ++_rewardedGeneration;
    const std::string placement = placeName;  // the caller's reference may be a member that changes
    MyAdsManager::RewardedClosed(displayed, placement);
    LoadRewardedAd();
}

void MyMediationAdapter::RewardedShow(const std::string& placeName) {
    _rewardedCurrentName = placeName;
    AdNetwork* net = Network();
    const std::string& id = S()._rewardedAdUnitId;
    bool ready = net && !id.empty() && net->IsRewardedAdReady(id);
    if (ready) {
        _rewardedPending = true;
        _rewardedShowId = 0;
        _rewardedGotReward = false;
        _rewardedAwaitingReward = false;
        _rewardedStartedAt = engine::Time::unscaledTime();
        const std::uint64_t generation = ++_rewardedGeneration;
        const std::uint64_t showId = net->ShowRewardedAd(id, placeName);
        if (showId == 0 && _rewardedPending && generation == _rewardedGeneration) {
            _rewardedPending = false;
            ready = false;
        } else if (_rewardedPending && generation == _rewardedGeneration) {
            _rewardedShowId = showId;
            StartCoroutine(CloseGuard(AdFormat::Rewarded, generation,
                                      net->ExpectedShowSeconds(AdFormat::Rewarded) + closeGuardGrace));
        }
    }
    MyAdsManager::RewardedShowFeedback(ready, placeName, _mediationName);
    if (!ready) LoadRewardedAd();  // as above: the ad buttons must not stay off for good
}

// --- the guard ---

engine::Coroutine MyMediationAdapter::CloseGuard(AdFormat format, std::uint64_t generation, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (format == AdFormat::Interstitial) {
        if (!_interstitialPending || generation != _interstitialGeneration) co_return;
        engine::LogWarning("[", _mediationName, "] The interstitial did not close within ", seconds,
                           " s: closing it");
        if (AdNetwork* net = Network()) net->DismissShow(_interstitialShowId);
        EndInterstitial();
    } else {
        if (!_rewardedPending || generation != _rewardedGeneration) co_return;
        engine::LogWarning("[", _mediationName, "] The rewarded video did not close within ", seconds,
                           " s: closing it");
        if (AdNetwork* net = Network()) net->DismissShow(_rewardedShowId);
        EndRewarded(true, _rewardedCurrentName);
    }
}

void MyMediationAdapter::ScheduleRetry(const char* name, void (MyMediationAdapter::*load)()) {
    // Callers raise the counter first, so the first failure after a successful load waits 2 s and
    // the next one 4 s.
    Invoke(name, RetryDelaySeconds(S().retryAttempt), [this, load] { (this->*load)(); });
}

// --- banner ---

void MyMediationAdapter::InitializeBanner() {
    AdNetwork* net = Network();
    const std::string& id = S()._bannerAdUnitId;
    // Without an id no banner is created, and BannerShow and BannerHide do nothing for the same
    // reason.
    if (id.empty()) return;
    net->CreateBanner(id, BannerPosition::BottomCenter);
    _networkListeners.push_back(net->OnBannerAdLoadedEvent.Add(
        [](const std::string&, const AdInfo&) { MyProductAnalytics::LogEvent("banner_loaded"); }));
    if (bannerAutoShow) {
        net->ShowBanner(id);
        // This show does not pass through the facade, which would otherwise send the report, so it
        // is sent here.
        MyAnalyticsManager::BannerShow();
    }
}

void MyMediationAdapter::BannerShow() {
    // No report from here: MyAdsManager::BannerShow sends it after raising the event.
    if (AdNetwork* net = Network(); net && !S()._bannerAdUnitId.empty()) net->ShowBanner(S()._bannerAdUnitId);
}

void MyMediationAdapter::BannerHide() {
    if (AdNetwork* net = Network(); net && !S()._bannerAdUnitId.empty()) net->HideBanner(S()._bannerAdUnitId);
}

void MyMediationAdapter::Reflect(engine::FieldVisitor& v) {
    v.Field("isDebug", isDebug);
    v.Field("mediationSdkKey", mediationSdkKey);
    v.Field("iOSInterID", iOSInterID);
    v.Field("iOSRewardID", iOSRewardID);
    v.Field("iOSBannerID", iOSBannerID);
    v.Field("andorindInterId", andorindInterId);
    v.Field("androidRewardId", androidRewardId);
    v.Field("androidBannerId", androidBannerId);
    v.Field("bannerAutoShow", bannerAutoShow);
    v.Field("closeGuardGrace", closeGuardGrace);
    v.Field("network", network);
}

TUBULA_REGISTER_COMPONENT(MyMediationAdapter)

}  // namespace Corvanta::Scripts::MyAds
