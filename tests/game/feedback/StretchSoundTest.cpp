// The stretch and compress sounds are played at every stretched or compressed piece, which
// at a fast tube comes every other frame, and each play restarts the source: whatever is
// still sounding is cut off there. Tuned so that the cut always falls where the sound has
// all but died away, a fast tube purrs softly instead of clicking.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/ClipSynth.h"

namespace {

constexpr double kRate = engine::AudioClip::kSampleRate;
constexpr std::size_t kSamplesPerFrame = 735;  // 44100 / 60

engine::AudioClipPtr Load(const std::string& name) {
    return engine::ClipSynth::Load(std::filesystem::path(TUBULA_SOURCE_DIR) / "content/sounds" / (name + ".json"));
}

float PeakIn(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    float p = 0;
    for (std::size_t i = begin; i < std::min(end, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// The level of the clip around sample i (a window of one period of its lowest tone), the
// size of the step a cut there leaves.
float LevelAt(const std::vector<float>& s, std::size_t i) {
    const std::size_t half = static_cast<std::size_t>(kRate / 380.0 / 2.0);
    return PeakIn(s, i > half ? i - half : 0, i + half);
}

TEST(StretchSound, RestartedEveryFewFramesItIsCutOnlyWhereItHasAlmostFadedOut) {
    for (const char* name : {"stretch", "compress"}) {
        SCOPED_TRACE(name);
        const auto clip = Load(name);
        const auto& s = clip->samples();
        const float peak = PeakIn(s, 0, s.size());
        // Every other frame and later, and a little earlier: a device mixes in short periods.
        for (double ms : {25.0, 33.3, 50.0, 66.7, 100.0}) {
            SCOPED_TRACE(ms);
            const auto cut = static_cast<std::size_t>(ms / 1000.0 * kRate);
            const float step = cut < s.size() ? LevelAt(s, cut) : 0.0f;
            EXPECT_LT(step, 0.1f * peak) << "cut at " << cut / kRate * 1000 << " ms";
        }
    }
}

TEST(StretchSound, ItIsShortSoftAndStartsWithoutAClick) {
    for (const char* name : {"stretch", "compress"}) {
        SCOPED_TRACE(name);
        const auto clip = Load(name);
        const auto& s = clip->samples();
        const float peak = PeakIn(s, 0, s.size());
        // Over before the next piece at the usual speed (about every 7 frames).
        EXPECT_LE(clip->length(), 4.0 * kSamplesPerFrame / kRate);
        EXPECT_LE(peak, 0.35f);
        EXPECT_GE(peak, 0.15f);
        // A few milliseconds of attack: the first millisecond stays well under the peak.
        EXPECT_LT(PeakIn(s, 0, static_cast<std::size_t>(kRate / 1000)), 0.3f * peak);
    }
}

// What comes out when the source is restarted about every other frame (frames jitter on a
// real device, so the cuts fall at every phase of the waveform): the cut-off clip, then the
// clip from its start, over and over. Its sharpest sample-to-sample jump is no steeper than
// the sound's own waveform (a cut at full level would jump by up to the whole amplitude).
TEST(StretchSound, ATrainOfRestartsEveryOtherFrameHasNoJumpSteeperThanTheSoundItself) {
    for (const char* name : {"stretch", "compress"}) {
        SCOPED_TRACE(name);
        const auto clip = Load(name);
        const auto& s = clip->samples();
        auto steepest = [](const std::vector<float>& x) {
            float d = 0;
            for (std::size_t i = 1; i < x.size(); ++i) d = std::max(d, std::abs(x[i] - x[i - 1]));
            return d;
        };
        std::vector<float> train;
        for (std::size_t play = 0; play < 40; ++play) {
            const std::size_t spacing = 2 * kSamplesPerFrame - 60 + 3 * play;
            for (std::size_t i = 0; i < spacing; ++i) train.push_back(i < s.size() ? s[i] : 0.0f);
        }
        EXPECT_LE(steepest(train), 1.1f * steepest(s));
    }
}

}  // namespace
