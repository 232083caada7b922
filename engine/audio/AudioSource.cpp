/*
 * Plays a clip through the audio system's backend, holding one voice at a time. The system pointer
 * is set only while the source is enabled, and the calls that reach the backend test it first.
 * Setting changes are stored and pushed to the current voice, if there is one, and otherwise wait
 * for the next Play. A clip named in content stays a name until it is needed and a system is there
 * to look it up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace engine {

TUBULA_REGISTER_COMPONENT(AudioSource)

void AudioSource::SetClip(AudioClipPtr clip) {
    // Cleared before the early return, so an explicit clip, even the same one, overrides a name
    // still waiting.
    clipName_.clear();
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::ResolveClip() const {
    if (clipName_.empty() || !system_) return;
    clip_ = system_->sounds().Get(clipName_);
    // Cleared whatever the lookup returned, so each name is looked up once.
    clipName_.clear();
}

void AudioSource::Reflect(FieldVisitor& v) {
    // The pending name stands in for a clip not yet made, so reflecting a source does not create
    // its sound.
    const std::string before = clip_ ? clip_->name() : clipName_;
    std::string name = before;
    v.Field("clip", name);
    v.Field("volume", settings_.volume);
    v.Field("pitch", settings_.pitch);
    v.Field("loop", settings_.loop);
    v.Field("mute", settings_.mute);
    v.Field("playOnAwake", playOnAwake_);
    settings_.volume = std::clamp(settings_.volume, 0.0f, 1.0f);
    settings_.pitch = std::clamp(settings_.pitch, kMinPitch, kMaxPitch);
    // Only a changed name stops playback; edits to volume or pitch reach the running voice through
    // Push.
    if (name != before) {
        SetClip(nullptr);
        // Must follow SetClip, which clears the name.
        clipName_ = name;
    }
    Push();
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    Push();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    Push();
}

void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    Push();
}

void AudioSource::Push() {
    if (system_ && voice_ != kNoVoice) system_->backend().Apply(voice_, settings_);
}

void AudioSource::Play() {
    if (!system_) {
        LogWarning("Can not play a disabled audio source (", gameObject() ? gameObject()->name() : name(), ")");
        return;
    }
    // Ends the old voice and clears the paused flag, so Play restarts from the beginning.
    Stop();
    ResolveClip();
    voice_ = system_->backend().Play(clip_, settings_);
}

void AudioSource::Stop() {
    if (system_ && voice_ != kNoVoice) system_->backend().Stop(voice_);
    voice_ = kNoVoice;
    paused_ = false;
}

void AudioSource::Pause() {
    // A paused voice counts as not playing, so a second Pause does nothing.
    if (!isPlaying()) return;
    system_->backend().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_ || !system_) return;
    system_->backend().SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return system_ && voice_ != kNoVoice && system_->backend().IsPlaying(voice_);
}

float AudioSource::time() const {
    return system_ && voice_ != kNoVoice ? static_cast<float>(system_->backend().PlaybackTime(voice_)) : 0.0f;
}

std::vector<AudioSource*> AudioSource::FindAll() { return Engine::Current().GetSystem<AudioSystem>().sources(); }

void AudioSource::OnEnable() {
    system_ = &Engine::Current().GetSystem<AudioSystem>();
    system_->Register(this);
    // Runs on every enable, not just the first. With playOnAwake off, the clip is not even looked
    // up.
    if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() {
    // Stop needs system_ to reach the backend, so the pointer is cleared last.
    Stop();
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

// Forgets the system and voice without calling either the system or its backend.
void AudioSource::DetachFromSystem() {
    system_ = nullptr;
    voice_ = kNoVoice;
    paused_ = false;
}

}  // namespace engine
