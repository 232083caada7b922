#include "engine/audio/Envelope.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct GainCase {
    const char* stage;
    double t;
    double expected;
};

TEST(EnvelopeTest, FollowsAttackDecaySustainRelease) {
    // 1 s note: up in 0.1 s, down to 0.5 over 0.2 s, held, faded out over the last 0.4 s.
    const Envelope env{0.1, 0.2, 0.5, 0.4};
    const GainCase cases[] = {
        {"start", 0.0, 0.0},          {"mid attack", 0.05, 0.5},      {"peak", 0.1, 1.0},
        {"mid decay", 0.2, 0.75},     {"sustain", 0.45, 0.5},         {"release start", 0.6, 0.5},
        {"mid release", 0.8, 0.25},   {"just before end", 0.999, 0.5 * 0.001 / 0.4},
        {"end", 1.0, 0.0},            {"after end", 1.5, 0.0},        {"before start", -0.1, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(env.Gain(c.t, 1.0), c.expected, 1e-9) << c.stage;
}

TEST(EnvelopeTest, ShortNoteStillSoundsAndEndsSilent) {
    // Release longer than the note: it fades across the whole note instead of muting it.
    const Envelope env{0.0, 0.0, 1.0, 0.5};
    EXPECT_NEAR(env.Gain(0.0, 0.1), 0.2, 1e-9);
    EXPECT_GT(env.Gain(0.05, 0.1), 0.05);
    EXPECT_NEAR(env.Gain(0.1 - 1e-6, 0.1), 0.0, 1e-5);
}

TEST(EnvelopeTest, ZeroLengthStagesAreSkipped) {
    const Envelope env{0.0, 0.0, 0.7, 0.0};
    EXPECT_DOUBLE_EQ(env.Gain(0.0, 1.0), 0.7);
    EXPECT_DOUBLE_EQ(env.Gain(0.99, 1.0), 0.7);
}

}  // namespace
}  // namespace engine
