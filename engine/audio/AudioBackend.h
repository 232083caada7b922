#pragma once
// What the audio sources need from whatever makes the sound: start a clip, adjust, pause,
// stop, and ask whether it still plays. Voices are small handles; one that has finished or
// belongs to an earlier backend simply reports that it is not playing.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioVoice = std::uint32_t;
inline constexpr AudioVoice kNoVoice = 0;

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;   // silent but still running, so unmuting resumes in place
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts the clip from its beginning; kNoVoice when it cannot be played.
    virtual AudioVoice Play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetPaused(AudioVoice voice, bool paused) = 0;
    virtual void Apply(AudioVoice voice, const VoiceSettings& settings) = 0;
    // A paused voice is not playing.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    // Seconds into the clip (at normal pitch); 0 for an unknown voice.
    virtual double PlaybackTime(AudioVoice voice) const = 0;
    // Once per frame with the frame's real duration. Backends that play in real time only
    // tidy up here.
    virtual void Update(double deltaSeconds) = 0;
};

}  // namespace engine
