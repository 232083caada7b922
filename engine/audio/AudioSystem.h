#pragma once
// The engine's audio: owns the backend (silent until a host installs a real one), knows
// every enabled AudioSource, keeps the backend's clock running once per frame and lends out
// the sound library.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    // Sounds start after the frame has decided them, before haptics and the save.
    FrameSlot RunsAt() const override { return {FramePhase::EndOfFrame, 0}; }
    AudioSystem();
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // Sources playing on the old backend stop; nullptr puts the silent backend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Enabled sources in the order they were enabled.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    SoundLibrary& sounds() { return sounds_; }

    // Advances the backend by the frame's real time: sounds do not slow with the time scale.
    void EndOfFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    SoundLibrary sounds_;
};

}  // namespace engine
