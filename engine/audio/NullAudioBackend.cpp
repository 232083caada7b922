/*
 * Simulates playback with a map from voice id to elapsed time. Play adds an entry and Update alone
 * moves time and erases finished voices. Calls with an id that is no longer in the map change
 * nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {
namespace {
// Frame times summed in floating point land a hair short of the clip's length.
constexpr double kEndTolerance = 1e-9;
}

AudioVoice NullAudioBackend::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip || clip->sampleCount() == 0) return kNoVoice;
    // Ids count upwards and are not handed out again, so a stale one cannot reach a newer sound.
    const AudioVoice voice = nextVoice_++;
    voices_[voice] = Voice{clip, settings};
    return voice;
}

void NullAudioBackend::Stop(AudioVoice voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(AudioVoice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Apply(AudioVoice voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const {
    auto it = voices_.find(voice);
    // A paused voice reports false here although its entry still exists.
    return it != voices_.end() && !it->second.paused;
}

double NullAudioBackend::PlaybackTime(AudioVoice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.time;
}

const VoiceSettings* NullAudioBackend::SettingsOf(AudioVoice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second.settings;
}

void NullAudioBackend::Update(double deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.time += deltaSeconds * v.settings.pitch;
        const double length = v.clip->length();
        if (v.time + kEndTolerance >= length) {
            if (!v.settings.loop) {
                // erase returns the next entry, so the increment below must be skipped.
                it = voices_.erase(it);
                continue;
            }
            // Carries the overshoot into the next round: 0.6 s into a 0.5 s clip becomes 0.1 s.
            v.time = std::fmod(v.time + kEndTolerance, length);
        }
        ++it;
    }
}

}  // namespace engine
