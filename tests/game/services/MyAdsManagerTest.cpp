#include <gtest/gtest.h>

#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

using AdsFacade = ServicesFixture;

TEST_F(AdsFacade, InterstitialBeforeTheFirstTimerCallsTheContinuationAtOnceWithoutAnalytics) {
    Build();
    network->InterstitialLoads();
    int calls = 0;
    MyAdsManager::InterstitialShow([&] { ++calls; }, "win screen btn nextLevel");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(network->shownPlacements.empty());
    EXPECT_TRUE(log.Contains("[MyAds] InterstitialShow isShowingAds - False interstitialTimerOver - False"));
    for (const auto& name : sink->Names()) EXPECT_NE(name.rfind("interstitial", 0), 0u) << name;
}

TEST_F(AdsFacade, ShownInterstitialContinuesOnlyWhenTheNetworkHidesIt) {
    Build();
    network->InterstitialLoads();
    Wait(10.5f);
    ASSERT_TRUE(MyAdsManager::InterstitialTimerOver());
    int calls = 0;
    MyAdsManager::InterstitialShow([&] { ++calls; }, "win screen btn nextLevel");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(MyAdsManager::IsShowingAds());
    network->InterstitialHidden();
    EXPECT_EQ(calls, 1);
    network->InterstitialHidden();  // a network that reports the close twice
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
}
