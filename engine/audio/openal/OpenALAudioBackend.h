#pragma once
// Sound through OpenAL (OpenAL Soft on desktop, emscripten's Web Audio one in the browser).
// Only the AL 1.1 core: one 16-bit mono buffer per clip, uploaded on first play, and a fixed
// pool of sources; when all are busy the oldest sound gives way to the new one.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem;

class OpenALAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultVoices = 24;

    // Opens the named device (nullptr: the default one); nullptr with a log line when no
    // device or context can be had.
    static std::unique_ptr<OpenALAudioBackend> Open(const char* deviceName = nullptr, int voices = kDefaultVoices);
    // Start-up helper for hosts: opens the default device and hands it to the system; if that
    // fails the system keeps its silent backend and the game runs on. True when OpenAL is in.
    static bool Install(AudioSystem& system, const char* deviceName = nullptr);

    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    std::string_view name() const override { return "openal"; }
    const std::string& deviceName() const { return deviceName_; }
    std::size_t voiceCapacity() const { return slots_.size(); }

    AudioVoice Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    void Apply(AudioVoice voice, const VoiceSettings& settings) override;
    bool IsPlaying(AudioVoice voice) const override;
    double PlaybackTime(AudioVoice voice) const override;
    void Update(double deltaSeconds) override;

private:
    struct Slot {
        ALuint source = 0;
        AudioVoice voice = kNoVoice;
        AudioClipPtr clip;           // held while the source may read its buffer
        std::uint64_t started = 0;   // play order, to pick the oldest when all are busy
    };
    struct Buffer {
        ALuint buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    OpenALAudioBackend(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources);
    Slot* Find(AudioVoice voice);
    const Slot* Find(AudioVoice voice) const;
    Slot& FreeSlot();
    void Release(Slot& slot);
    ALuint BufferFor(const AudioClipPtr& clip);
    void DropUnusedBuffers();

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::vector<Slot> slots_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    AudioVoice nextVoice_ = 1;
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
