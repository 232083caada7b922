#pragma once
// Connects the ad network to the facade: adds its show operations to MyAdsManager's static
// callback lists, loads interstitials and rewarded videos (retrying failed loads after 2, 4,
// 8 ... seconds, at most kMaxRetryDelay), creates the banner, and reports the network's
// events back. The network is the component `network` names in the scene (the simulated
// one), or one installed with UseNetwork (tests).
//
// Promises the facade relies on are kept here even when a network breaks them: a show that
// has not ended within the ad's own length plus closeGuardGrace seconds of real time is
// closed through the normal close path (and taken off the screen), and events about any
// show but the current one (a second hidden, a reward for an earlier show) are dropped. A
// video closed after playing to its end waits up to kLateRewardWait for its reward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/services/AdNetwork.h"

namespace Corvanta::Scripts::MyAds {

class MyMediationAdapter : public engine::Component {
public:
    static constexpr float kMaxRetryDelay = 64;
    // A video closed after playing to its end with no reward yet waits this long (real
    // time) for one; a reward later than that is not granted.
    static constexpr float kLateRewardWait = 2;
    static constexpr const char* kPlaceholderSdkKey = "YOUR_SDK_KEY";

    static MyMediationAdapter* instance();
    // The network the next adapter to be created uses, instead of the scene's.
    static void UseNetwork(std::shared_ptr<AdNetwork> network);
    // Consecutive load failures, shared by interstitials and rewarded videos.
    static int retryAttempt();
    // Seconds before the next load after `attempt` consecutive failures: 2^attempt, capped.
    static float RetryDelaySeconds(int attempt);
    static void ResetState();

    AdNetwork* Network() const;

    void InterstitialShow(const std::string& placeName);
    void RewardedShow(const std::string& placeName);
    void BannerShow();
    void BannerHide();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    bool isDebug = false;
    std::string mediationSdkKey = kPlaceholderSdkKey;
    std::string iOSInterID, iOSRewardID, iOSBannerID;
    std::string andorindInterId, androidRewardId, androidBannerId;
    bool bannerAutoShow = false;
    float closeGuardGrace = 10;
    engine::Ref<engine::Component> network;

private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeBanner();
    void ScheduleRetry(const char* name, void (MyMediationAdapter::*load)());

    // True when `info` is about the show in progress of that kind.
    static bool IsCurrent(bool pending, std::uint64_t current, const AdInfo& info);
    void EndInterstitial();
    void EndRewarded(bool displayed, const std::string& placeName);
    engine::Coroutine CloseGuard(AdFormat format, std::uint64_t generation, float seconds);
    engine::Coroutine AwaitLateReward(std::uint64_t generation);
    void OnRewardedHidden();

    std::string _mediationName;
    std::string _rewardedCurrentName;
    std::shared_ptr<AdNetwork> _ownedNetwork;
    std::vector<engine::Subscription> _networkListeners;
    std::vector<engine::Subscription> _facadeActions;
    // The show in progress of each kind: pending from the show request to its end; the id
    // the network gave it; a generation that tells the guard whether its show is still on.
    bool _interstitialPending = false, _rewardedPending = false;
    std::uint64_t _interstitialShowId = 0, _rewardedShowId = 0;
    std::uint64_t _interstitialGeneration = 0, _rewardedGeneration = 0;
    // The current video: when it started (real time), whether its reward came, and whether
    // it has closed and waits for a reward that some networks report after the close.
    float _rewardedStartedAt = 0;
    bool _rewardedGotReward = false, _rewardedAwaitingReward = false;
};

}  // namespace Corvanta::Scripts::MyAds
