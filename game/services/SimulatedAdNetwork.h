#pragma once
// The game's own ad network: a stand-in for an ad-mediation SDK that behaves like one. Loads
// finish after a latency and fail at the set rates (and always when the device is offline);
// shows fail to display at the set rate; a shown ad covers the screen (AdOverlay) while game
// time is paused and game audio muted: an interstitial can be closed once its countdown
// ends, a rewarded video grants its reward when it has played to the end (closed early, it
// grants none). The banner is a strip at the bottom of the screen. Behaviour comes from the
// settings asset, with the launch overrides (--ads, ?ads=) on top; it can also be told to
// misbehave (lost or repeated closes, late rewards) to try the game against a bad network.
// Its clock is real time, advanced every frame (or by Advance in tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/SimulatedAdSettings.h"
#include "game/services/AdNetwork.h"

namespace engine {
class AudioSource;
class Prefab;
}

namespace Corvanta::Scripts::MyAds {

class AdOverlay;

class SimulatedAdNetwork : public engine::Component, public AdNetwork {
public:
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNetwork = -1;
    static constexpr int kErrorOffline = -1009;
    static constexpr int kErrorDisplay = -23;

    // --- AdNetwork ---
    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    void ShowMediationDebugger() override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    std::uint64_t ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    std::uint64_t ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DismissShow(std::uint64_t showId) override;
    float ExpectedShowSeconds(AdFormat format) const override;
    std::string NetworkName() const override { return "SimulatedAdNetwork"; }

    // --- what the player does (the overlay's buttons; tests) ---
    // Closes the ad on screen: an interstitial only once its countdown has ended, a rewarded
    // video at any time (before its end without the reward; the close button shows from
    // `videoClose` seconds on, as real networks offer it).
    void PressClose();
    // A tap on the ad itself.
    void PressAd();

    // --- state, for the overlay and tests ---
    bool IsShowing() const { return show_.active; }
    AdFormat ShowingFormat() const { return show_.format; }
    float ShowLength() const { return show_.length; }
    bool CloseAvailable() const;
    // A video whose close button is up before its end: closing now loses the reward.
    bool ClosingLosesReward() const;
    // Whole seconds until the close button appears (interstitial) or the video ends.
    int CountdownSeconds() const;
    // How much of the rewarded video has played, 0..1.
    float VideoProgress() const;
    bool BannerVisible() const { return banner_.loaded && banner_.shown; }
    // The id of the last show started (or failed to display); 0 before the first.
    std::uint64_t LastShowId() const { return lastShowId_; }
    double Now() const { return now_; }

    const engine::services::SimulatedAdSettings& settings() const { return settings_; }
    // Replaces the behaviour (tests, and the fault-injection runs); the seed restarts the dice.
    void SetSettings(const engine::services::SimulatedAdSettings& settings);

    // Advances the network's clock by `seconds` of real time and delivers what is due.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    enum class LoadState { Idle, Loading, Ready };
    struct Slot {
        std::string adUnitId;
        LoadState state = LoadState::Idle;
        double due = 0;
    };
    struct Show {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId, placement;
        std::uint64_t showId = 0;
        float elapsed = 0, length = 0;
        bool rewardGranted = false, rewardHeldBack = false;
    };
    struct Banner {
        std::string adUnitId;
        bool created = false, loading = false, loaded = false, shown = false;
        double due = 0;
    };
    struct Pending {
        double at;
        std::function<void()> raise;
    };

    Slot& SlotFor(AdFormat format) { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }
    const Slot& SlotFor(AdFormat format) const { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }
    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format);
    std::uint64_t StartShow(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void EndShow();
    void Later(double delay, std::function<void()> raise);
    bool Roll(float chance);
    AdInfo InfoFor(const Show& show) const;
    void PauseGame();
    void ResumeGame();
    AdOverlay* Overlay();

    std::shared_ptr<engine::services::SimulatedAdSettings> _settingsAsset;
    std::shared_ptr<engine::Prefab> _overlayTemplate;
    engine::services::SimulatedAdSettings settings_;
    engine::Random random_;
    double now_ = 0;
    bool initialized_ = false;
    Slot interstitial_, rewarded_;
    Show show_;
    Banner banner_;
    std::vector<Pending> pending_;
    std::uint64_t lastShowId_ = 0;
    float savedTimeScale_ = 1;
    std::vector<engine::Ref<engine::AudioSource>> muted_;
    engine::Ref<AdOverlay> overlay_;
};

}  // namespace Corvanta::Scripts::MyAds
