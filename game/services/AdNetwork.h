#pragma once
// The ad-mediation network as the adapter uses it: initialisation, load / is-ready / show of
// interstitials and rewarded videos by ad-unit identifier, the banner, and the listeners for
// their life cycle. The game ships a simulated network (SimulatedAdNetwork); tests script
// their own; a real network would be one more implementation. All events are raised on the
// main thread. Show-related events carry the AdInfo of the show they belong to, so a report
// about an earlier show can be told apart from one about the current show.
#include <cstdint>
#include <string>

#include "engine/base/Event.h"

namespace Corvanta::Scripts::MyAds {

enum class AdFormat { Interstitial, Rewarded, Banner };

struct AdInfo {
    std::string adUnitId;
    std::uint64_t showId = 0;  // the show this event belongs to; 0 for load and banner events
    std::string networkName;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // --- SDK ---
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Raises OnSdkInitializedEvent when done (later, or at once).
    virtual void InitializeSdk() = 0;
    virtual void ShowMediationDebugger() = 0;

    // --- interstitials ---
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    // Starts showing the loaded ad; returns the show's id (0 when nothing could start). A
    // started show ends with OnInterstitialHiddenEvent or OnInterstitialAdFailedToDisplayEvent.
    virtual std::uint64_t ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    // --- rewarded videos ---
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual std::uint64_t ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // The adapter gave up waiting for this show to end (its guard has closed it for the
    // game): the ad leaves the screen now, and no end is reported for it any more.
    virtual void DismissShow(std::uint64_t showId) = 0;
    // --- banner ---
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // How long a show of this format lasts when nothing goes wrong (seconds of real time),
    // for the adapter's guard against shows that never end.
    virtual float ExpectedShowSeconds(AdFormat format) const = 0;
    virtual std::string NetworkName() const = 0;

    // --- listeners ---
    engine::Event<> OnSdkInitializedEvent;

    engine::Event<const std::string&> OnInterstitialLoadedEvent;
    engine::Event<const std::string&, int> OnInterstitialLoadFailedEvent;  // id, error code
    engine::Event<const std::string&, int, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
    engine::Event<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;

    engine::Event<const std::string&> OnRewardedAdLoadedEvent;
    engine::Event<const std::string&, int> OnRewardedAdLoadFailedEvent;
    engine::Event<const std::string&, int, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;

    engine::Event<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
};

}  // namespace Corvanta::Scripts::MyAds
