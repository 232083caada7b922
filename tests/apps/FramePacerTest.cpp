// The pacer on a clock the test drives: each frame asks how long to wait, starts, and then
// works for the time the case gives it. Frame starts land on a 1/60 s grid; a late frame
// does not shift the frames after it; a long stall starts a new grid instead of racing.
#include "apps/tubula/host/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tubula::FramePacer;

namespace {

constexpr double kMs = 0.001;
constexpr double kPeriod = 1.0 / 60;

// The waits asked for before each frame, when the frames take `work` seconds each.
std::vector<double> WaitsFor(FramePacer& pacer, int targetFrameRate, const std::vector<double>& work,
                             double& clock) {
    std::vector<double> waits;
    for (double w : work) {
        const double wait = pacer.WaitBefore(clock, targetFrameRate);
        waits.push_back(wait);
        clock += wait;
        pacer.FrameStarted(clock, targetFrameRate);
        clock += w;
    }
    return waits;
}

}  // namespace

TEST(FramePacer, AsksForTheRestOfTheFrameGivenHowLongFramesTake) {
    struct Case {
        const char* what;
        int fps;
        std::vector<double> work;
        std::vector<double> waits;
    };
    const double rest = kPeriod - 5 * kMs;
    const Case cases[] = {
        {"steady 5 ms frames", 60, {5 * kMs, 5 * kMs, 5 * kMs, 5 * kMs}, {0, rest, rest, rest}},
        {"frames of no work", 60, {0, 0, 0}, {0, kPeriod, kPeriod}},
        {"30 fps", 30, {5 * kMs, 5 * kMs, 5 * kMs}, {0, 2 * kPeriod - 5 * kMs, 2 * kPeriod - 5 * kMs}},
        // The third frame ends 25 ms after it started, past its slot: the fourth starts at
        // once and the fifth is back on the grid (4/60 s), not 1/60 s after the fourth.
        {"one late frame", 60, {5 * kMs, 5 * kMs, 25 * kMs, 5 * kMs, 5 * kMs, 5 * kMs},
         {0, rest, rest, 0, 4 * kPeriod - (2 * kPeriod + 25 * kMs + 5 * kMs), rest}},
        // After a 300 ms stall the next frame starts at once and the grid restarts from it.
        {"a stall", 60, {5 * kMs, 300 * kMs, 5 * kMs, 5 * kMs}, {0, rest, 0, rest}},
        {"frames slower than the target", 60, {20 * kMs, 20 * kMs, 20 * kMs, 20 * kMs}, {0, 0, 0, 0}},
        {"no target", 0, {5 * kMs, 5 * kMs, 5 * kMs}, {0, 0, 0}},
        {"a negative target", -60, {5 * kMs, 5 * kMs}, {0, 0}},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        double clock = 100.0;  // an arbitrary epoch: only differences matter
        const std::vector<double> waits = WaitsFor(pacer, c.fps, c.work, clock);
        ASSERT_EQ(waits.size(), c.waits.size()) << c.what;
        for (std::size_t i = 0; i < waits.size(); ++i)
            EXPECT_NEAR(waits[i], c.waits[i], 1e-9) << c.what << ", frame " << i;
    }
}

TEST(FramePacer, ALongRunKeepsTheAverageRateWithJitteryFrames) {
    FramePacer pacer;
    double clock = 0;
    std::vector<double> work;
    for (int i = 0; i < 600; ++i) work.push_back((i % 3 == 0 ? 18 : 4) * kMs);  // every third frame overruns
    WaitsFor(pacer, 60, work, clock);
    // 600 frames on the grid end 600 periods in (plus the last frame's work).
    EXPECT_NEAR(clock, 599 * kPeriod + work.back(), 1e-6);
}

TEST(FramePacer, DroppingTheTargetAndSettingItAgainStartsAFreshGrid) {
    FramePacer pacer;
    double clock = 0;
    WaitsFor(pacer, 60, {5 * kMs, 5 * kMs}, clock);
    EXPECT_EQ(WaitsFor(pacer, 0, {5 * kMs}, clock), std::vector<double>{0});
    // Back at 60: no wait owed from the old grid, then the usual rest of the frame.
    const std::vector<double> waits = WaitsFor(pacer, 60, {5 * kMs, 5 * kMs}, clock);
    EXPECT_EQ(waits[0], 0);
    EXPECT_NEAR(waits[1], kPeriod - 5 * kMs, 1e-9);
}
