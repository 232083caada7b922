#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(Log, BooleansAreWrittenTrueAndFalse) {
    engine::LogCapture capture;
    engine::Log("[MyAds] ready: ", true, ", showing: ", false, ", count ", 3);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[MyAds] ready: True, showing: False, count 3");
    engine::LogError("bad");
    EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Error);
}
