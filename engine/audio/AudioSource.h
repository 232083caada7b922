#pragma once
// Plays one clip at a time on its object: volume, pitch, loop, mute, play-on-awake. Enabled
// sources are known to the AudioSystem (FindAll); disabling a source stops it.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    // The clip named in content is made (synthesised) here or at the first Play, not when
    // the source is enabled: a scene's sounds cost nothing until they are heard.
    const AudioClipPtr& clip() const {
        ResolveClip();
        return clip_;
    }
    // A new clip stops the old one.
    void SetClip(AudioClipPtr clip);
    float volume() const { return settings_.volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);    // clamped to kMinPitch..kMaxPitch
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    bool mute() const { return settings_.mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    // From the start, also when already playing. A disabled source does not play.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Paused counts as not playing; a muted source that runs is playing.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    // Every enabled source of the current engine.
    static std::vector<AudioSource*> FindAll();

    void OnEnable() override;
    void OnDisable() override;
    // "clip" is a sound's name ("coin"), found through the AudioSystem's sound library once
    // the source is enabled and its clip is wanted.
    void Reflect(FieldVisitor& v) override;

private:
    friend class AudioSystem;
    void DetachFromSystem();
    void Push();
    void ResolveClip() const;

    mutable AudioClipPtr clip_;
    mutable std::string clipName_;  // read from content, not yet looked up
    VoiceSettings settings_;
    bool playOnAwake_ = true;
    AudioSystem* system_ = nullptr;  // set while enabled
    AudioVoice voice_ = kNoVoice;
    bool paused_ = false;
};

}  // namespace engine
