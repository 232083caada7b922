// Real OpenAL output with no sound card: OpenAL Soft's wave writer records what it mixes to
// a file named by a config file that ALSOFT_CONF points at, set before the library first
// reads its configuration.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/SignalAnalysis.h"
#include "tests/engine/audio/openal/WavFile.h"

namespace engine {
namespace {

AudioClipPtr Tone(double frequency, double seconds) {
    return ClipSynth::FromJson({{"duration", seconds},
                                {"volume", 0.5},
                                {"layers", {{{"type", "tone"}, {"frequency", frequency}}}}},
                               "tone");
}

class OpenALCaptureTest : public ::testing::Test {
protected:
    // OpenAL Soft reads its configuration once per process, so one config (and one capture
    // file, rewritten by every device opened) serves all tests run in this process.
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("tubula-openal-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        wav_ = dir_ / "capture.wav";
        const auto conf = dir_ / "capture.conf";  // never "alsoft.conf": that name is auto-loaded
        std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n"
                            << "[wave]\nfile=" << wav_.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    // Real time passes while the device mixes; give up after a generous while.
    static bool WaitUntilSilent(const AudioBackend& backend, AudioVoice voice) {
        for (int i = 0; i < 1000 && backend.IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !backend.IsPlaying(voice);
    }

    static inline std::filesystem::path dir_;
    static inline std::filesystem::path wav_;
};

TEST_F(OpenALCaptureTest, PlayedToneComesOutAtItsFrequency) {
    auto backend = OpenALAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    const AudioVoice voice = backend->Play(Tone(440.0, 0.6), {});
    ASSERT_NE(voice, kNoVoice);
    EXPECT_TRUE(backend->IsPlaying(voice));
    ASSERT_TRUE(WaitUntilSilent(*backend, voice));
    backend.reset();  // closing the device finishes the file

    const tubula::test::WavFile wav = tubula::test::ReadWav(wav_.string());
    ASSERT_TRUE(wav.error.empty()) << wav.error;
    ASSERT_GT(wav.sampleRate, 0);
    // The tone sits somewhere after the device's leading silence.
    std::size_t first = wav.samples.size(), last = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        if (std::abs(wav.samples[i]) > 0.05f) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last) << "nothing audible in " << wav.samples.size() << " captured samples";
    const double heardSeconds = static_cast<double>(last - first) / wav.sampleRate;
    const double heardHz = tubula::test::ZeroCrossingFrequency(wav.samples, wav.sampleRate, first, last);
    RecordProperty("heard_seconds", std::to_string(heardSeconds));
    RecordProperty("heard_hz", std::to_string(heardHz));
    EXPECT_NEAR(heardSeconds, 0.6, 0.05);
    EXPECT_NEAR(heardHz, 440.0, 2.0);
}

TEST_F(OpenALCaptureTest, FullPoolCutsTheOldestSound) {
    auto backend = OpenALAudioBackend::Open(nullptr, 2);
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->voiceCapacity(), 2u);
    const AudioClipPtr clip = Tone(300.0, 2.0);
    const AudioVoice a = backend->Play(clip, {.loop = true});
    const AudioVoice b = backend->Play(clip, {});
    const AudioVoice c = backend->Play(clip, {});
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    EXPECT_TRUE(backend->IsPlaying(c));
    backend->SetPaused(b, true);
    EXPECT_FALSE(backend->IsPlaying(b));
    backend->SetPaused(b, false);
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->Stop(c);
    EXPECT_FALSE(backend->IsPlaying(c));
}

TEST_F(OpenALCaptureTest, NoDeviceLeavesTheGameOnTheSilentBackend) {
    AudioSystem audio;
    LogCapture log;
    EXPECT_FALSE(OpenALAudioBackend::Install(audio, "No Such Device"));
    EXPECT_EQ(audio.backend().name(), "null");
    EXPECT_TRUE(log.Contains("Audio: no sound device could be opened (No Such Device); playing silently"));

    EXPECT_TRUE(OpenALAudioBackend::Install(audio));
    EXPECT_EQ(audio.backend().name(), "openal");
}

}  // namespace
}  // namespace engine
