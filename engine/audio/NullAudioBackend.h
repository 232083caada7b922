#pragma once
// Plays nothing but keeps time: each voice advances by the frame time (times its pitch) and
// ends after its clip's length unless it loops. Tests and devices without sound use it.
#include <cstddef>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    AudioVoice Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    void Apply(AudioVoice voice, const VoiceSettings& settings) override;
    bool IsPlaying(AudioVoice voice) const override;
    double PlaybackTime(AudioVoice voice) const override;
    void Update(double deltaSeconds) override;

    // For tests: the voices not yet finished or stopped (paused ones included), what a voice
    // was last told, and the newest voice.
    std::size_t voiceCount() const { return voices_.size(); }
    const VoiceSettings* SettingsOf(AudioVoice voice) const;
    AudioVoice lastVoice() const { return nextVoice_ - 1; }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double time = 0.0;
        bool paused = false;
    };
    std::unordered_map<AudioVoice, Voice> voices_;
    AudioVoice nextVoice_ = 1;
};

}  // namespace engine
