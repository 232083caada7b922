/*
 * Checks the simulated ad settings from both of their sources: the content file loaded through the
 * asset database, and the text of key=value pairs applied on top of the defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/services/SimulatedAdSettings.h"

using engine::services::SimulatedAdSettings;

TEST(SimulatedAdSettings, TheContentFileLoads) {
    // The database is process-wide, so it is pointed at the repository's content here and reset at
    // the end for the tests that follow.
    engine::AssetDatabase::Reset(std::string(TUBULA_SOURCE_DIR) + "/content");
    auto settings = engine::AssetDatabase::Current().LoadOrThrow<SimulatedAdSettings>("services/SimulatedAdNetwork");
    EXPECT_FLOAT_EQ(settings->interstitialClose, 3);
    EXPECT_GT(settings->video, settings->interstitialClose);
    engine::AssetDatabase::Reset();
}

TEST(SimulatedAdSettings, LaunchOverridesApplyOnTop) {
    SimulatedAdSettings s;
    std::string error;
    ASSERT_TRUE(s.ApplyOverrides("fill=0.8,latency=1.5,fail-load=0.1,fail-show=0.05,video=20,seed=7", error)) << error;
    EXPECT_FLOAT_EQ(s.fill, 0.8f);
    EXPECT_FLOAT_EQ(s.latency, 1.5f);
    EXPECT_FLOAT_EQ(s.failLoad, 0.1f);
    EXPECT_FLOAT_EQ(s.failShow, 0.05f);
    EXPECT_FLOAT_EQ(s.video, 20);
    EXPECT_EQ(s.seed, 7);
    EXPECT_FLOAT_EQ(s.bannerFill, 1);  // untouched
}

TEST(SimulatedAdSettings, BadOverridesAreRefusedWithAReasonAndChangeNothing) {
    // The case fill=0.5,fail-load=7 starts with a valid pair and then goes out of range. Since
    // fill must still be 1 afterwards, the overrides are applied all together or not at all.
    const char* bad[] = {"fill=2", "fill=abc", "fill=", "bogus=1", "fill", "latency=-1", "fail-show=nan",
                         "fill=0.5,fail-load=7", "seed=x"};
    for (const char* text : bad) {
        SimulatedAdSettings s;
        std::string error;
        EXPECT_FALSE(s.ApplyOverrides(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FLOAT_EQ(s.fill, 1) << text;
    }
    SimulatedAdSettings s;
    std::string error;
    EXPECT_TRUE(s.ApplyOverrides("", error));
    // Empty items between commas are skipped, and 0 is an accepted value at the lower end of the
    // range.
    EXPECT_TRUE(s.ApplyOverrides(",,fill=0,", error));
    EXPECT_FLOAT_EQ(s.fill, 0);
}
