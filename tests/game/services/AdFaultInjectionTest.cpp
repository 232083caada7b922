// Ten thousand randomised ad requests against the real facade, adapter and simulated network,
// with the network misbehaving in every way it can (loads failing, for minutes at a time or
// while offline, displays failing, closes lost or repeated, rewards reported after the close)
// and a player who closes at once, closes early or never closes. Every continuation must run
// exactly once, within the ad's length plus the guard's grace, and a rewarded one must say
// true exactly when a reward for that very show came in before it ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/base/Random.h"
#include "engine/services/DeviceServices.h"
#include "engine/time/Time.h"
#include "game/services/SimulatedAdNetwork.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;
using engine::services::SimulatedAdSettings;

namespace {

constexpr float kFrame = 0.2f;  // seconds of real time per frame
constexpr float kGrace = 10;

struct Counts {
    int sequences = 0, interstitials = 0, rewarded = 0;
    int shown = 0, refusedAtOnce = 0, closedByPlayer = 0, closedEarly = 0, closedByGuard = 0;
    int rewardsTrue = 0, rewardsFalse = 0, displayFailures = 0, loadFailures = 0;
    int lostCloses = 0, duplicateCloses = 0, lateRewards = 0, longOutages = 0, offline = 0;
};

class AdFaultInjection : public ServicesFixture {
protected:
    void BuildWithSimulatedNetwork() {
        services = engine::GameObject::Create("Services");
        services->AddComponent<MyAnalyticsManager>();
        ads = services->AddComponent<MyAdsManager>();
        ads->interstitialFirstTimer = 1;
        ads->interstitialLoopTimer = 2;
        auto* holder = engine::GameObject::Create("Ads");
        holder->SetActive(false);
        net = holder->AddComponent<SimulatedAdNetwork>();
        adapter = holder->AddComponent<MyMediationAdapter>();
        adapter->network.Reset(net);
        adapter->andorindInterId = "inter";
        adapter->androidRewardId = "reward";
        adapter->closeGuardGrace = kGrace;
        holder->SetActive(true);
    }
    void Frames(float seconds) {
        const int n = static_cast<int>(seconds / kFrame + 0.5f);
        engine.RunFrames(n, kFrame);
    }
    SimulatedAdNetwork* net = nullptr;
};

}  // namespace

TEST_F(AdFaultInjection, EveryContinuationRunsOnceInTimeWithTheRightRewardThroughTenThousandBrokenSequences) {
    BuildWithSimulatedNetwork();
    auto* device = new engine::services::LocalDeviceServices();
    engine::services::DeviceServices::Install(std::unique_ptr<engine::services::DeviceServices>(device));
    engine::Random dice(20261223);
    Counts n;

    // Each request's continuation, and whether a reward for its own show came before it ran.
    struct Call {
        int count = 0;
        bool reward = false, rewardInTime = false;
        double at = -1;
        std::uint64_t showId = 0;
    };
    std::vector<std::shared_ptr<Call>> calls;
    Call* current = nullptr;
    auto r1 = net->OnRewardedAdReceivedRewardEvent.Add([&](const std::string&, const AdReward&, const AdInfo& info) {
        if (current && info.showId == current->showId && current->count == 0) current->rewardInTime = true;
    });
    auto r2 = net->OnInterstitialAdFailedToDisplayEvent.Add([&](const std::string&, int, const AdInfo&) { ++n.displayFailures; });
    auto r3 = net->OnRewardedAdFailedToDisplayEvent.Add([&](const std::string&, int, const AdInfo&) { ++n.displayFailures; });
    auto r4 = net->OnInterstitialLoadFailedEvent.Add([&](const std::string&, int) { ++n.loadFailures; });
    auto r5 = net->OnRewardedAdLoadFailedEvent.Add([&](const std::string&, int) { ++n.loadFailures; });

    const float chances[] = {0, 0, 0.3f, 1};
    for (int seq = 0; seq < 10000; ++seq) {
        ++n.sequences;
        log.Clear();
        sink->events.clear();
        ASSERT_FALSE(net->IsShowing()) << "sequence " << seq << ": an ad outlived its continuation";

        SimulatedAdSettings s;
        s.seed = seq + 1;
        s.fill = dice.Value() < 0.8f ? 1.0f : 0.5f;
        s.latency = dice.Range(0.0f, 3.0f);
        s.failLoad = chances[dice.Range(0, 4)] * 0.5f;
        s.failShow = chances[dice.Range(0, 4)];
        s.interstitialClose = dice.Range(0.5f, 4.0f);
        s.video = dice.Range(1.0f, 8.0f);
        s.lostClose = chances[dice.Range(0, 4)];
        s.duplicateClose = chances[dice.Range(0, 4)];
        s.lateReward = chances[dice.Range(0, 4)];
        n.lostCloses += s.lostClose > 0;
        n.duplicateCloses += s.duplicateClose > 0;
        n.lateRewards += s.lateReward > 0;
        device->SetNetworkReachable(dice.Value() >= 0.05f);
        n.offline += !device->IsNetworkReachable();
        if (dice.Value() < 0.03f) {
            // Minutes with every load failing.
            ++n.longOutages;
            SimulatedAdSettings outage = s;
            outage.failLoad = 1;
            net->SetSettings(outage);
            Frames(dice.Range(60.0f, 240.0f));
        }
        net->SetSettings(s);
        Frames(dice.Range(0.0f, 6.0f));

        const bool rewarded = dice.Value() < 0.5f;
        // 0: closes when it can without losing a reward, 1: closes early, 2: never closes
        const int player = dice.Range(0, 3);
        current = nullptr;
        auto call = std::make_shared<Call>();
        calls.push_back(call);
        current = call.get();
        const std::uint64_t before = net->LastShowId();
        const double askedAt = engine::Time::unscaledTime();
        if (rewarded) {
            ++n.rewarded;
            MyAdsManager::RewardedShow(
                [call](bool r) {
                    ++call->count;
                    call->reward = r;
                    call->at = engine::Time::unscaledTime();
                },
                "fault test");
        } else {
            ++n.interstitials;
            MyAdsManager::InterstitialShow(
                [call] {
                    ++call->count;
                    call->at = engine::Time::unscaledTime();
                },
                "fault test");
        }
        const bool started = net->LastShowId() != before;
        call->showId = started ? net->LastShowId() : 0;
        const float bound = (rewarded ? s.video : s.interstitialClose) + kGrace + 2 * kFrame;
        if (!started) {
            ASSERT_EQ(call->count, 1) << "sequence " << seq << ": a refused show must continue at once";
            ++n.refusedAtOnce;
        } else {
            ++n.shown;
            const float earlyAt = dice.Range(0.0f, s.video);
            bool pressed = false;
            while (call->count == 0 && engine::Time::unscaledTime() - askedAt < bound + 1) {
                engine.RunFrames(1, kFrame);
                const float shown = static_cast<float>(engine::Time::unscaledTime() - askedAt);
                if (!net->IsShowing() || pressed) continue;
                if (player == 0 && net->CloseAvailable() && !net->ClosingLosesReward()) {
                    net->PressClose();
                    pressed = true;
                    ++n.closedByPlayer;
                } else if (player == 1 && rewarded && shown >= earlyAt && !net->CloseAvailable()) {
                    net->PressClose();
                    pressed = true;
                    ++n.closedEarly;
                }
            }
            ASSERT_EQ(call->count, 1) << "sequence " << seq << ": the continuation never ran";
            ASSERT_LE(call->at - askedAt, bound) << "sequence " << seq << ": the continuation came too late";
            if (!pressed && log.Contains("did not close within")) {
                ++n.closedByGuard;
                // The guard's close takes the ad off the screen with it.
                ASSERT_FALSE(net->IsShowing()) << "sequence " << seq << ": the ad stayed up after the guard closed it";
            }
        }
        ASSERT_FALSE(MyAdsManager::IsShowingAds()) << "sequence " << seq;
        if (rewarded) {
            ASSERT_EQ(call->reward, started && call->rewardInTime) << "sequence " << seq;
            (call->reward ? n.rewardsTrue : n.rewardsFalse) += 1;
        }
        // Whatever the network still has to say (repeated closes, late rewards) comes now or
        // during the next request, which must not be fooled by it.
        Frames(dice.Range(0.0f, 1.2f));
    }
    Frames(2);
    for (std::size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i]->count, 1) << "sequence " << i << ": the continuation ran " << calls[i]->count << " times";
    std::printf(
        "fault injection: %d sequences (%d interstitial, %d rewarded requests); %d shown, %d refused at once; "
        "closed by the player %d, early %d, by the guard %d (player away); rewards true %d, false %d; "
        "display failures %d, load failures %d; sequences with lost closes %d, repeated closes %d, late rewards %d, "
        "long outages %d, offline %d; %.1f hours of simulated time\n",
        n.sequences, n.interstitials, n.rewarded, n.shown, n.refusedAtOnce, n.closedByPlayer, n.closedEarly,
        n.closedByGuard, n.rewardsTrue, n.rewardsFalse, n.displayFailures, n.loadFailures, n.lostCloses,
        n.duplicateCloses, n.lateRewards, n.longOutages, n.offline, engine::Time::unscaledTime() / 3600.0);
    // The run must have met every fault, or it proves little.
    EXPECT_GT(n.shown, 1000);
    EXPECT_GT(n.refusedAtOnce, 100);
    EXPECT_GT(n.closedByGuard, 100);
    EXPECT_GT(n.closedEarly, 100);
    EXPECT_GT(n.rewardsTrue, 100);
    EXPECT_GT(n.displayFailures, 100);
    EXPECT_GT(n.longOutages, 50);
}
