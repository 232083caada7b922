/*
 * Covers the browser and desktop haptics backends and the process-wide slot that holds the current
 * one. Browser patterns are checked as data, because no real vibration can happen in the test
 * process; the desktop backend is observed through the log, and the slot through a recorder put in
 * its place. A pattern is a list of milliseconds that alternates between vibrating and pausing.
 */
#include "engine/services/Haptics.h"

#include <numeric>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/services/HapticsBrowser.h"
#include "engine/services/HapticsDesktop.h"
#include "engine/services/HapticsRecorder.h"

namespace {

using engine::HapticType;

// Written out by hand, so a new haptic type has to be added here to be covered by the loops below.
constexpr HapticType kAllTypes[] = {HapticType::MediumImpact, HapticType::Selection, HapticType::Failure};

// The sum includes the pauses, so it is the time from the first pulse to the end of the last.
int TotalMilliseconds(std::span<const int> pattern) { return std::accumulate(pattern.begin(), pattern.end(), 0); }

TEST(HapticsBrowser, EveryTypeIsAShortPatternThatAPhoneCanFeel) {
    for (HapticType type : kAllTypes) {
        SCOPED_TRACE(std::string(engine::HapticTypeName(type)));
        const auto pattern = engine::HapticsBrowser::PatternFor(type);
        ASSERT_FALSE(pattern.empty());
        // Odd length: it starts and ends with vibration, never with a pause.
        EXPECT_EQ(pattern.size() % 2, 1u);
        // Even indices are pulses and odd ones pauses; stepping by two leaves the pauses free to
        // be shorter than 10 ms.
        for (std::size_t i = 0; i < pattern.size(); i += 2) EXPECT_GE(pattern[i], 10) << "pulse " << i;
        EXPECT_LE(TotalMilliseconds(pattern), 200);
    }
}

TEST(HapticsBrowser, SelectionIsThirtyMillisecondsAndFailureIsTheOnlyDoubleKnock) {
    const auto selection = engine::HapticsBrowser::PatternFor(HapticType::Selection);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0], 30);
    EXPECT_EQ(engine::HapticsBrowser::PatternFor(HapticType::MediumImpact).size(), 1u);
    // Two knocks need at least three entries: pulse, pause, pulse.
    EXPECT_GE(engine::HapticsBrowser::PatternFor(HapticType::Failure).size(), 3u);
}

TEST(HapticsBrowser, OutsideABrowserNothingVibratesAndNothingFails) {
    EXPECT_FALSE(engine::HapticsBrowser::Supported());
    engine::HapticsBrowser browser;
    engine::LogCapture log;
    for (HapticType type : kAllTypes) browser.Play(type);
    browser.Vibrate(30);
    browser.Vibrate(0);
    browser.Vibrate(-5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(HapticsDesktop, RequestsAreLoggedAtDebugLevelOnly) {
    engine::HapticsDesktop desktop;
    engine::LogCapture log;
    desktop.Play(HapticType::Failure);
    desktop.Vibrate(30);
    desktop.Vibrate(0);
    // Three calls give two lines, because a vibration of zero milliseconds is dropped without a
    // log entry.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "[Haptics] play Failure");
    EXPECT_EQ(log.Lines()[1].text, "[Haptics] vibrate 30 ms");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Debug);
}

TEST(Haptics, TheProcessWideBackendIsTheDesktopOneUntilReplacedAndResetPutsItBack) {
    // The backend is shared by the whole process, so an earlier test could have left another one
    // in place.
    engine::ResetStaticState();
    EXPECT_EQ(engine::Haptics::backend().name(), "desktop");
    // SetBackend returns the backend it has just installed, which makes the downcast valid.
    // Ownership has moved into Haptics, so the reference is not used after the reset below.
    auto& recorder = static_cast<engine::HapticsRecorder&>(
        engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>()));
    engine::Haptics::backend().Play(HapticType::Selection);
    engine::Haptics::backend().Vibrate(30);
    EXPECT_EQ(recorder.Requests(), (std::vector<std::string>{"Selection", "Vibrate 30"}));
    engine::ResetStaticState();
    EXPECT_EQ(engine::Haptics::backend().name(), "desktop");
    engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>());
    // Passing null selects the desktop backend again, so there is still a backend to call.
    EXPECT_EQ(engine::Haptics::SetBackend(nullptr).name(), "desktop");
}

}  // namespace
