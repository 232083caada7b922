/*
 * Drives the silent backend by hand in steps of 1/60 s and checks when voices end, so no real time
 * passes and no sound device is needed. Play hands out a voice, Update moves it on, and IsPlaying
 * and PlaybackTime are read in between. The expected frame counts follow from clip length, pitch,
 * looping and pauses. The tests make their own backend, so voices do not leak between them.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The vector's floats start at zero, and only their number matters here. Zero seconds gives a clip
// with no samples, which NothingToPlayGivesNoVoice uses.
AudioClipPtr Silence(double seconds) {
    return std::make_shared<AudioClip>("clip", std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate)));
}

// Frames of 1/60 s until the voice stops, at most `limit`.
int FramesUntilSilent(NullAudioBackend& backend, AudioVoice voice, int limit = 1000) {
    int frames = 0;
    // The limit turns a voice that would not end into a wrong count instead of a hang.
    while (backend.IsPlaying(voice) && frames < limit) {
        backend.Update(kFrame);
        ++frames;
    }
    return frames;
}

TEST(NullAudioBackendTest, VoiceEndsAfterTheClipLengthScaledByPitch) {
    struct Case {
        double length;
        float pitch;
        int frames;
    };
    // Pitch divides the playing time: 0.5 s at pitch 2 lasts 0.25 s, or 15 frames, and at pitch
    // 0.5 it lasts 1 s, or 60. The last case ends within its first update.
    for (const Case& c : {Case{0.5, 1.0f, 30}, Case{0.5, 2.0f, 15}, Case{0.5, 0.5f, 60}, Case{1.0 / 60.0, 1.0f, 1}}) {
        NullAudioBackend backend;
        const AudioVoice voice = backend.Play(Silence(c.length), {.pitch = c.pitch});
        ASSERT_NE(voice, kNoVoice);
        EXPECT_EQ(FramesUntilSilent(backend, voice), c.frames) << c.length << " s at pitch " << c.pitch;
        // A finished voice must also leave the backend's list, not just report that it stopped.
        EXPECT_EQ(backend.voiceCount(), 0u);
    }
}

TEST(NullAudioBackendTest, LoopingVoiceWrapsAround) {
    NullAudioBackend backend;
    const AudioVoice voice = backend.Play(Silence(0.5), {.loop = true});
    // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s into the next, which leaves 15
    // frames.
    for (int i = 0; i < 45; ++i) backend.Update(kFrame);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.25, 1e-6);
    // Turning the loop off lets it run out at the end of the current pass.
    backend.Apply(voice, {.loop = false});
    EXPECT_EQ(FramesUntilSilent(backend, voice), 15);
}

TEST(NullAudioBackendTest, PausedVoiceHoldsItsPlace) {
    NullAudioBackend backend;
    const AudioVoice voice = backend.Play(Silence(0.5), {});
    for (int i = 0; i < 10; ++i) backend.Update(kFrame);
    backend.SetPaused(voice, true);
    // A paused voice counts as not playing, so this answer alone does not mean that it has ended.
    EXPECT_FALSE(backend.IsPlaying(voice));
    for (int i = 0; i < 100; ++i) backend.Update(kFrame);
    EXPECT_NEAR(backend.PlaybackTime(voice), 10 * kFrame, 1e-9);
    backend.SetPaused(voice, false);
    // The clip lasts 30 frames and 10 were used before the pause. The 100 paused frames must not
    // count.
    EXPECT_EQ(FramesUntilSilent(backend, voice), 20);
}

TEST(NullAudioBackendTest, StopEndsOneVoiceOnly) {
    NullAudioBackend backend;
    const AudioVoice a = backend.Play(Silence(1.0), {});
    const AudioVoice b = backend.Play(Silence(1.0), {});
    EXPECT_NE(a, b);
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
    // A stopped voice reports time 0 rather than the place where it stopped.
    EXPECT_EQ(backend.PlaybackTime(a), 0.0);
}

TEST(NullAudioBackendTest, NothingToPlayGivesNoVoice) {
    NullAudioBackend backend;
    EXPECT_EQ(backend.Play(nullptr, {}), kNoVoice);
    EXPECT_EQ(backend.Play(Silence(0.0), {}), kNoVoice);
    EXPECT_FALSE(backend.IsPlaying(kNoVoice));
    // Unknown voices are ignored, never a crash.
    backend.Stop(42);
    backend.SetPaused(42, true);
    backend.Apply(42, {});
    EXPECT_EQ(backend.SettingsOf(42), nullptr);
}

}  // namespace
}  // namespace engine
