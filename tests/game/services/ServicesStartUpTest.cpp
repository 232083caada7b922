// The first scene holds the service objects; their state must survive the change to the
// game scene, and the launch is counted and reported once.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"
#include "game/core/LevelManager.h"
#include "game/services/LevelLengthTimer.h"
#include "game/services/SimulatedAdNetwork.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/game/support/GameContext.h"

using namespace servicestest;

TEST(ServicesStartUp, TheFirstScenesServicesOutliveTheChangeToTheGameScene) {
    engine::ResetStaticState();
    gametest::GameContext ctx;
    auto sink = std::make_shared<RecordingSink>();
    MyProductAnalytics::SetSink(sink);
    ASSERT_TRUE(ctx.LoadScene(0));
    ASSERT_TRUE(ctx.StepUntil([] { return engine::FindObjectOfType<LevelManager>() != nullptr; }, 10));
    ctx.Step(120);  // two seconds: the simulated network has loaded its ads

    ASSERT_NE(MyAdsManager::Instance(), nullptr);
    EXPECT_TRUE(MyAdsManager::Instance()->IsAlive());
    ASSERT_NE(MyMediationAdapter::instance(), nullptr);
    EXPECT_NE(MyAnalyticsManager::Instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<LevelLengthTimer>(), nullptr);
    EXPECT_NE(dynamic_cast<SimulatedAdNetwork*>(MyMediationAdapter::instance()->Network()), nullptr);
    EXPECT_TRUE(MyAdsManager::IsRewardedLoaded());
    EXPECT_TRUE(MyAdsManager::IsInterstitialLoaded());
    EXPECT_EQ(MyAnalyticsManager::SessionCounter(), 1);
    const auto names = sink->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "session_start"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "banner_loaded"), 1);
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    engine::ResetStaticState();
}
