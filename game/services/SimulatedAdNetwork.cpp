#include "game/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DeviceServices.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/services/AdOverlay.h"

namespace Corvanta::Scripts::MyAds {

using engine::services::SimulatedAdSettings;

void SimulatedAdNetwork::Awake() {
    // The asset is copied, so launch overrides change this component's settings and not the asset.
    if (_settingsAsset) settings_ = *_settingsAsset;
    std::string error;
    const std::string& overrides = SimulatedAdSettings::LaunchOverrides();
    if (!overrides.empty()) {
        if (settings_.ApplyOverrides(overrides, error))
            engine::Log("[SimulatedAdNetwork] Launch settings: ", overrides);
        else
            engine::LogWarning("[SimulatedAdNetwork] Ad settings not applied: ", error);
    }
    // Passing the member to its own setter looks idle, but it seeds the random generator, which
    // must wait until the overrides have settled the seed.
    SetSettings(settings_);
    if (_overlayTemplate) {
        if (auto* go = engine::Instantiate(_overlayTemplate, transform())) {
            if (auto* overlay = go->GetComponent<AdOverlay>()) {
                overlay->Bind(this);
                overlay_.Reset(overlay);
            } else {
                engine::LogError("[SimulatedAdNetwork] The overlay template has no AdOverlay component");
            }
        }
    }
}

void SimulatedAdNetwork::SetSettings(const SimulatedAdSettings& settings) {
    settings_ = settings;
    // A nonzero seed makes the sequence of rolls repeatable; 0 takes the seed from the clock, so
    // runs differ.
    const auto seed = settings_.seed != 0
                          ? static_cast<std::uint32_t>(settings_.seed)
                          : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.InitState(seed);
}

// Unscaled time is essential: PauseGame sets the time scale to 0, and on scaled time an ad would
// never reach its end.
void SimulatedAdNetwork::Update() { Advance(engine::Time::unscaledDeltaTime()); }

// Destroyed in the middle of an ad, the component would otherwise leave the game frozen and its
// sounds muted.
void SimulatedAdNetwork::OnDestroy() {
    if (show_.active) ResumeGame();
}

AdOverlay* SimulatedAdNetwork::Overlay() { return overlay_.Get(); }

// Chances of 0 and 1 are certain and draw no random number, so moving a setting off either end
// also shifts the later rolls of a seeded run.
bool SimulatedAdNetwork::Roll(float chance) {
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return random_.Value() < chance;
}

// Queues an event for the delivery step of Advance. A negative delay counts as 0, and even a delay
// of 0 never raises inside the call that queues it.
void SimulatedAdNetwork::Later(double delay, std::function<void()> raise) {
    pending_.push_back({now_ + std::max(0.0, delay), std::move(raise)});
}

AdInfo SimulatedAdNetwork::InfoFor(const Show& show) const { return AdInfo{show.adUnitId, show.showId, NetworkName()}; }

// --- SDK ---

void SimulatedAdNetwork::SetSdkKey(const std::string&) {}  // nothing to unlock here, and never logged
void SimulatedAdNetwork::SetUserId(const std::string&) {}
void SimulatedAdNetwork::ShowMediationDebugger() {
    engine::Log("[SimulatedAdNetwork] fill ", settings_.fill, ", latency ", settings_.latency, " s, load failures ",
                settings_.failLoad, ", display failures ", settings_.failShow);
}

void SimulatedAdNetwork::InitializeSdk() {
    if (initialized_) return;
    initialized_ = true;
    // As a real SDK does, it reports back later, not inside the call.
    Later(0, [this] { OnSdkInitializedEvent.Raise(); });
}

// --- loads ---

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }

// A repeated request for the unit being loaded is ignored and keeps its due time. A request for a
// different unit takes over the format's only slot, dropping whatever was loading or ready there.
void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotFor(format);
    if (slot.state == LoadState::Loading && slot.adUnitId == adUnitId) return;
    if (slot.state == LoadState::Ready && slot.adUnitId == adUnitId) {
        // Already loaded: said again, as an SDK does, so the caller learns it has one.
        Later(0, [this, format, adUnitId] {
            // Looked at again on delivery, since the ad may have been shown between the request
            // and now.
            if (SlotFor(format).state != LoadState::Ready) return;
            if (format == AdFormat::Interstitial)
                OnInterstitialLoadedEvent.Raise(adUnitId);
            else
                OnRewardedAdLoadedEvent.Raise(adUnitId);
        });
        return;
    }
    slot.adUnitId = adUnitId;
    slot.state = LoadState::Loading;
    slot.due = now_ + settings_.latency;
}

void SimulatedAdNetwork::FinishLoad(AdFormat format) {
    Slot& slot = SlotFor(format);
    int error = 0;
    if (!engine::services::DeviceServices::Current().IsNetworkReachable())
        error = kErrorOffline;
    else if (Roll(settings_.failLoad))
        error = kErrorNetwork;
    else if (!Roll(settings_.fill))
        error = kErrorNoFill;
    // Copied because a listener may start another load and change the slot while the event is
    // being raised.
    const std::string id = slot.adUnitId;
    if (error != 0) {
        // Set before raising: a listener that retries at once would otherwise find the slot still
        // Loading, and Load would ignore it.
        slot.state = LoadState::Idle;
        if (format == AdFormat::Interstitial)
            OnInterstitialLoadFailedEvent.Raise(id, error);
        else
            OnRewardedAdLoadFailedEvent.Raise(id, error);
        return;
    }
    slot.state = LoadState::Ready;
    if (format == AdFormat::Interstitial)
        OnInterstitialLoadedEvent.Raise(id);
    else
        OnRewardedAdLoadedEvent.Raise(id);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) {
    return interstitial_.state == LoadState::Ready && interstitial_.adUnitId == adUnitId;
}
bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) {
    return rewarded_.state == LoadState::Ready && rewarded_.adUnitId == adUnitId;
}

// --- shows ---

std::uint64_t SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    return StartShow(AdFormat::Interstitial, adUnitId, placement);
}
std::uint64_t SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    return StartShow(AdFormat::Rewarded, adUnitId, placement);
}

std::uint64_t SimulatedAdNetwork::StartShow(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Slot& slot = SlotFor(format);
    // A refused show returns 0, raises no event and leaves the slot untouched.
    if (show_.active || slot.state != LoadState::Ready || slot.adUnitId != adUnitId) return 0;
    slot.state = LoadState::Idle;  // a shown ad is used up
    Show show;
    show.format = format;
    show.adUnitId = adUnitId;
    show.placement = placement;
    show.showId = ++lastShowId_;
    show.length = ExpectedShowSeconds(format);
    // A failed display has used up the ad and has an id, but never becomes show_, so the game is
    // not paused. The event is queued so that the caller has the returned id before hearing of the
    // failure.
    if (Roll(settings_.failShow)) {
        const AdInfo info = InfoFor(show);
        Later(0, [this, format, info] {
            if (format == AdFormat::Interstitial)
                OnInterstitialAdFailedToDisplayEvent.Raise(info.adUnitId, kErrorDisplay, info);
            else
                OnRewardedAdFailedToDisplayEvent.Raise(info.adUnitId, kErrorDisplay, info);
        });
        return show.showId;
    }
    show.active = true;
    show_ = show;
    // On screen first, so a finger let go by the pause below is released over the ad and
    // clicks nothing underneath.
    if (auto* overlay = Overlay()) overlay->Refresh();
    PauseGame();
    if (format == AdFormat::Rewarded) {
        // Captured by value, because by delivery show_ may already be cleared.
        const AdInfo info = InfoFor(show_);
        Later(0, [this, info] { OnRewardedAdDisplayedEvent.Raise(info.adUnitId, info); });
    }
    return show_.showId;
}

float SimulatedAdNetwork::ExpectedShowSeconds(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return settings_.interstitialClose;
        case AdFormat::Rewarded: return settings_.video;
        case AdFormat::Banner: return 0;
    }
    return 0;
}

bool SimulatedAdNetwork::CloseAvailable() const {
    if (!show_.active) return false;
    const float after = show_.format == AdFormat::Rewarded ? std::min(show_.length, settings_.videoClose) : show_.length;
    return show_.elapsed + 1e-4f >= after;
}

bool SimulatedAdNetwork::ClosingLosesReward() const {
    return CloseAvailable() && show_.format == AdFormat::Rewarded && !show_.rewardGranted;
}

int SimulatedAdNetwork::CountdownSeconds() const {
    if (!show_.active) return 0;
    // Rounds up, so the count reaches 0 only when closing is possible: length 5 with 3.2 elapsed
    // leaves 1.8 and shows 2. The tolerance keeps a remainder of 2.00001 from showing 3.
    return std::max(0, static_cast<int>(std::ceil(show_.length - show_.elapsed - 1e-4f)));
}

float SimulatedAdNetwork::VideoProgress() const {
    // An active show of zero length counts as complete, which also avoids dividing by zero.
    if (!show_.active || show_.length <= 0) return show_.active ? 1.0f : 0.0f;
    return std::clamp(show_.elapsed / show_.length, 0.0f, 1.0f);
}

void SimulatedAdNetwork::PressClose() {
    if (!show_.active) return;
    // An interstitial must run its length first. A rewarded video may be closed early, and then no
    // reward comes, since Advance grants it only to an active show that reached its length.
    if (show_.format == AdFormat::Interstitial && !CloseAvailable()) return;
    EndShow();
}

void SimulatedAdNetwork::PressAd() {
    if (!show_.active || show_.format != AdFormat::Rewarded) return;
    const AdInfo info = InfoFor(show_);
    OnRewardedAdClickedEvent.Raise(info.adUnitId, info);
}

void SimulatedAdNetwork::DismissShow(std::uint64_t showId) {
    if (!show_.active || show_.showId != showId) return;
    show_ = Show{};
    ResumeGame();
    if (auto* overlay = Overlay()) overlay->Refresh();
}

// Ends the show at once but reports it later. The game resumes even when the hidden event is
// rolled away as lost. The two rolls are independent, so a show can report its end once, twice,
// not at all, or only after the half-second delay.
void SimulatedAdNetwork::EndShow() {
    const Show ended = show_;
    // Cleared before the overlay refreshes, so it sees no active show; the copy above still
    // supplies the id for the events.
    show_ = Show{};
    ResumeGame();
    if (auto* overlay = Overlay()) overlay->Refresh();
    const AdInfo info = InfoFor(ended);
    auto hidden = [this, format = ended.format, info] {
        if (format == AdFormat::Interstitial)
            OnInterstitialHiddenEvent.Raise(info.adUnitId, info);
        else
            OnRewardedAdHiddenEvent.Raise(info.adUnitId, info);
    };
    if (!Roll(settings_.lostClose)) Later(0, hidden);
    if (Roll(settings_.duplicateClose)) Later(0.5, hidden);
    if (ended.rewardHeldBack) {
        // At 0.25 s a held-back reward falls after the normal hidden event and before the
        // duplicate one at 0.5 s.
        Later(0.25, [this, info] { OnRewardedAdReceivedRewardEvent.Raise(info.adUnitId, AdReward{"coins", 1}, info); });
    }
}

// --- banner ---

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    banner_.adUnitId = adUnitId;
    banner_.created = true;
    banner_.loading = true;
    banner_.loaded = false;
    banner_.due = now_ + settings_.latency;
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    // The wish to show is kept apart from loaded, so this works while the banner is still loading.
    // An unknown unit is ignored.
    if (banner_.created && banner_.adUnitId == adUnitId) banner_.shown = true;
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    if (banner_.adUnitId == adUnitId) banner_.shown = false;
}

// --- the clock ---

void SimulatedAdNetwork::Advance(float seconds) {
    now_ += std::max(0.0f, seconds);
    // Loads, banner and show come before the queue, so an event that one of their listeners queues
    // with no delay still goes out in this same call.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        Slot& slot = SlotFor(format);
        if (slot.state == LoadState::Loading && now_ + 1e-9 >= slot.due) FinishLoad(format);
    }
    if (banner_.loading && now_ + 1e-9 >= banner_.due) {
        banner_.loading = false;
        if (engine::services::DeviceServices::Current().IsNetworkReachable() && Roll(settings_.bannerFill)) {
            banner_.loaded = true;
            OnBannerAdLoadedEvent.Raise(banner_.adUnitId, AdInfo{banner_.adUnitId, 0, NetworkName()});
        } else {
            // No banner this time: try again in a while, as an SDK's banner refresh does.
            banner_.loading = true;
            // Waits at least 30 seconds: a latency of 2 gives 30, a latency of 45 gives 45.
            banner_.due = now_ + std::max(30.0f, settings_.latency);
        }
    }
    if (show_.active) {
        show_.elapsed += std::max(0.0f, seconds);
        if (show_.format == AdFormat::Rewarded && !show_.rewardGranted && show_.elapsed + 1e-4f >= show_.length) {
            // Marked before the roll, so the reward is decided once per show however long the ad
            // stays open afterwards.
            show_.rewardGranted = true;
            if (Roll(settings_.lateReward)) {
                show_.rewardHeldBack = true;  // reported only after the close
            } else {
                const AdInfo info = InfoFor(show_);
                OnRewardedAdReceivedRewardEvent.Raise(info.adUnitId, AdReward{"coins", 1}, info);
            }
        }
    }
    // Deliver what is due, in order; raising may queue more, which waits for the next call.
    if (pending_.empty()) return;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.at <= now_ + 1e-9 ? due : later).push_back(std::move(p));
    // Replaced before anything is raised, because listeners may add to pending_, which would break
    // a loop running over it.
    pending_ = std::move(later);
    // Sorting matters after a long frame. If 1 s passes after a close, the queue holds hidden at
    // 0, duplicate at 0.5 and reward at 0.25, and they go out as hidden, reward, duplicate. The
    // stable sort keeps events of equal time in the order they were queued.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
    for (auto& p : due) p.raise();
}

// --- the game underneath ---

void SimulatedAdNetwork::PauseGame() {
    // Calls must not nest, or the saved scale would become 0; StartShow ensures this by refusing a
    // show while one is active.
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    // A finger already down (steering a tube when the ad came) is let go, so not even a drag
    // begun before the ad reaches the game underneath.
    engine::ui::EventSystem::current().CancelAll();
    muted_.clear();
    for (auto* source : engine::AudioSource::FindAll()) {
        // Sources that are already muted are left off the list, so ResumeGame does not unmute
        // them.
        if (source->mute()) continue;
        source->SetMute(true);
        muted_.emplace_back(source);
    }
}

void SimulatedAdNetwork::ResumeGame() {
    // Someone may have set another scale meanwhile (a developer control): only undo our pause.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(savedTimeScale_);
    // A source may have disappeared during the ad, so each reference is checked before use.
    for (auto& source : muted_)
        if (auto* s = source.Get()) s->SetMute(false);
    muted_.clear();
}

void SimulatedAdNetwork::Reflect(engine::FieldVisitor& v) {
    // The field named settings is the asset, not the working copy that Awake makes from it.
    v.Field("settings", _settingsAsset);
    v.Field("overlayTemplate", _overlayTemplate);
}

TUBULA_REGISTER_COMPONENT(SimulatedAdNetwork)

}  // namespace Corvanta::Scripts::MyAds
