/*
 * Checks how log arguments are joined into one line and which lines reach stderr. While a
 * LogCapture is in scope it collects the lines with their levels, so the tests read results from
 * it.
 */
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

TEST(Log, DebugLinesReachTheConsoleOnlyWhenDebugLoggingIsOn) {
    // The switch is shared by the whole program, so its old value is put back before the checks,
    // and later tests find it unchanged.
    const bool before = engine::DebugLogging();
    ::testing::internal::CaptureStderr();
    engine::SetDebugLogging(false);
    engine::LogDebug("hidden ", 1);
    engine::SetDebugLogging(true);
    engine::LogDebug("shown ", 2);
    engine::SetDebugLogging(before);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("hidden"), std::string::npos);
    EXPECT_NE(err.find("Debug: shown 2"), std::string::npos);
    // A sink sees them whatever the switch says.
    engine::LogCapture capture;
    engine::LogDebug("captured");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Debug);
}
