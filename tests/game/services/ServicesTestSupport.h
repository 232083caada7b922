#pragma once
// What the services tests share: a scripted ad network the test drives by hand, an analytics
// sink that keeps every event, and a fixture with a fresh engine, fresh facade state and the
// services object of the first scene (analytics, ads facade, adapter over the scripted
// network).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/services/AdNetwork.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyAnalyticsManager.h"
#include "game/services/MyMediationAdapter.h"
#include "game/services/MyProductAnalytics.h"

namespace servicestest {

using namespace Corvanta::Scripts::MyAds;
using namespace Corvanta::Scripts::MyAnalytics;

// Keeps every event, in order.
class RecordingSink : public AnalyticsSink {
public:
    void Write(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<AnalyticsEvent> events;
};

// A network that does only what the test tells it: loads stay pending until the test
// reports them, is-ready answers what the test set, shows are counted and numbered.
class ScriptedAdNetwork : public AdNetwork {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void InitializeSdk() override { ++initializeCalls; }
    void ShowMediationDebugger() override { ++debuggerCalls; }
    void LoadInterstitial(const std::string&) override { ++interstitialLoads; }
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    std::uint64_t ShowInterstitial(const std::string& id, const std::string& placement) override {
        interstitialReady = false;
        shownPlacements.push_back(placement);
        lastInfo = AdInfo{id, ++lastShowId, "Scripted"};
        return lastShowId;
    }
    void LoadRewardedAd(const std::string&) override { ++rewardedLoads; }
    bool IsRewardedAdReady(const std::string&) override { return rewardedReady; }
    std::uint64_t ShowRewardedAd(const std::string& id, const std::string& placement) override {
        rewardedReady = false;
        shownPlacements.push_back(placement);
        lastInfo = AdInfo{id, ++lastShowId, "Scripted"};
        return lastShowId;
    }
    void CreateBanner(const std::string& id, BannerPosition) override { bannersCreated.push_back(id); }
    void ShowBanner(const std::string&) override { ++bannerShows; }
    void HideBanner(const std::string&) override { ++bannerHides; }
    void DismissShow(std::uint64_t showId) override { dismissed.push_back(showId); }
    float ExpectedShowSeconds(AdFormat format) const override { return format == AdFormat::Rewarded ? 15.0f : 3.0f; }
    std::string NetworkName() const override { return "Scripted"; }

    // The test's side of the network.
    void FinishInit() { OnSdkInitializedEvent.Raise(); }
    void InterstitialLoads() {
        interstitialReady = true;
        OnInterstitialLoadedEvent.Raise("inter");
    }
    void InterstitialLoadFails() { OnInterstitialLoadFailedEvent.Raise("inter", 204); }
    void InterstitialHidden() { OnInterstitialHiddenEvent.Raise("inter", lastInfo); }
    void InterstitialDisplayFails() { OnInterstitialAdFailedToDisplayEvent.Raise("inter", -23, lastInfo); }
    void RewardedLoads() {
        rewardedReady = true;
        OnRewardedAdLoadedEvent.Raise("reward");
    }
    void RewardedLoadFails() { OnRewardedAdLoadFailedEvent.Raise("reward", 204); }
    void Reward() { OnRewardedAdReceivedRewardEvent.Raise("reward", AdReward{"coins", 1}, lastInfo); }
    void RewardedHidden() { OnRewardedAdHiddenEvent.Raise("reward", lastInfo); }
    void RewardedDisplayFails() { OnRewardedAdFailedToDisplayEvent.Raise("reward", -23, lastInfo); }
    void BannerLoads() { OnBannerAdLoadedEvent.Raise("banner", AdInfo{"banner", 0, "Scripted"}); }

    std::string sdkKey, userId;
    int initializeCalls = 0, debuggerCalls = 0, interstitialLoads = 0, rewardedLoads = 0;
    int bannerShows = 0, bannerHides = 0;
    bool interstitialReady = false, rewardedReady = false;
    std::vector<std::string> shownPlacements, bannersCreated;
    std::vector<std::uint64_t> dismissed;
    AdInfo lastInfo;
    std::uint64_t lastShowId = 0;
};

struct ServiceOptions {
    float firstTimer = 10;
    float loopTimer = 20;
    bool autoShow = false;
    std::string interstitialId = "inter", rewardedId = "reward", bannerId = "banner";
    bool bannerAutoShow = false;
    float guardGrace = 10;
};

// A fresh engine and facades, a recording sink, and (Build) the services object.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        engine::ResetStaticState();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        MyProductAnalytics::SetSink(sink);
    }
    ~ServicesFixture() override {
        engine::ResetStaticState();
        engine::PlayerPrefs::Reset();
    }

    void Build(const ServiceOptions& o = {}) {
        MyMediationAdapter::UseNetwork(network);
        services = engine::GameObject::Create("Services");
        services->AddComponent<MyAnalyticsManager>();
        ads = services->AddComponent<MyAdsManager>();
        ads->interstitialFirstTimer = o.firstTimer;
        ads->interstitialLoopTimer = o.loopTimer;
        ads->interstitialAutoShow = o.autoShow;
        // The adapter reads its fields when created: a disabled object lets them be set first.
        auto* holder = engine::GameObject::Create("Adapter");
        holder->SetActive(false);
        adapter = holder->AddComponent<MyMediationAdapter>();
        adapter->andorindInterId = o.interstitialId;
        adapter->androidRewardId = o.rewardedId;
        adapter->androidBannerId = o.bannerId;
        adapter->bannerAutoShow = o.bannerAutoShow;
        adapter->closeGuardGrace = o.guardGrace;
        holder->SetActive(true);
        engine.RunFrames(1);  // Starts: the interstitial timer begins
        network->FinishInit();
    }

    // Advances game and real time by `seconds` in frames of 0.1 s.
    void Wait(float seconds) {
        const int frames = static_cast<int>(seconds / 0.1f + 0.5f);
        engine.RunFrames(frames, 0.1f);
    }

    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>();
    engine::GameObject* services = nullptr;
    MyAdsManager* ads = nullptr;
    MyMediationAdapter* adapter = nullptr;
};

}  // namespace servicestest
