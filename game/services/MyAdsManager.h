#pragma once
// The advertising facade. Callers use its static operations and never hold a reference to
// it: InterstitialShow between levels (rate-limited by the interstitial timer), RewardedShow
// when the player asks for a video, RewardedEnable / RewardedDisable to follow whether a
// video is ready. Every continuation is called exactly once: at once when no ad is shown,
// else when the ad closes; a rewarded one with true only when the reward was granted for
// that show. The facade knows no ad network: an adapter (MyMediationAdapter) adds its show
// operations to the static callback lists below and reports the network's events back.
// One component in the first scene runs the interstitial timer; the state is static.
#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Corvanta::Scripts::MyAds {

class MyAdsManager : public engine::Component {
public:
    using InterstitialClosedCallback = std::function<void()>;
    using RewardedClosedCallback = std::function<void(bool gotReward)>;
    using RewardedAvailableCallback = std::function<void(bool available)>;

    // The adapter's show operations (placement name) and banner actions.
    static inline engine::Event<> BannerShowAction;
    static inline engine::Event<> BannerHideAction;
    static inline engine::Event<const std::string&> InterstitialShowAction;
    static inline engine::Event<const std::string&> RewardedShowAction;
    // Rewarded availability, raised at every report.
    static inline engine::Event<bool> OnRewardedLoaded;

    // --- used by the game ---
    // Shows an interstitial when one is loaded, none is showing and the timer has run out.
    static void InterstitialShow(InterstitialClosedCallback interstitialClosed, const std::string& placeName);
    // Shows a rewarded video when one is loaded and no ad is showing.
    static void RewardedShow(RewardedClosedCallback rewardedClosed, const std::string& placeName);
    // Subscribes to availability and raises the current state to every listener at once.
    // The listener stays until the returned subscription ends (or RewardedDisable(it)).
    [[nodiscard]] static engine::Subscription RewardedEnable(RewardedAvailableCallback rewardedAvailable);
    static void RewardedDisable(engine::Subscription& rewardedAvailable);
    static void BannerShow();
    static void BannerHide();

    // --- used by adapters ---
    static void InterstitialLoaded();
    static void RewardedLoaded(bool loaded);
    static void InterstitialShowFeedback(bool result, const std::string& placeName, const std::string& mediatorName);
    static void RewardedShowFeedback(bool available, const std::string& placeName, const std::string& mediatorName);
    // The ad closed (or was not shown). A close with no such ad showing is a network's
    // repeat and is ignored, so no continuation runs twice.
    static void InterstitialClosed(const std::string& placeName);
    static void RewardedClosed(bool available, const std::string& placeName);
    // Counted only while a rewarded video is showing: a late reward never reaches the next ad.
    static void RewardedReward();
    static void RewardedClicked();
    static void FailedToShow(const std::string& errorCode);

    // --- state, for views and tests ---
    static MyAdsManager* Instance();
    static bool IsShowingAds();
    static bool IsInterstitialLoaded();
    static bool IsRewardedLoaded() { return _isRewardedLoaded(); }
    static void ResetState();

    float interstitialFirstTimer = 30;
    float interstitialLoopTimer = 45;
    bool interstitialAutoShow = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    static bool _isRewardedLoaded();
    // Stops the running timer and starts one for `delay` seconds of game time.
    void RestartTimer(float delay);
    engine::Coroutine InterstitialTimer(float delay);
};

}  // namespace Corvanta::Scripts::MyAds
