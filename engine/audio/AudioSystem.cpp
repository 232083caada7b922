/*
 * Holds raw source pointers it does not own and a backend that is never null, so backend() and
 * EndOfFrame can use it without a check.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (scene teardown after the systems) must not call back.
    for (AudioSource* s : sources_) s->DetachFromSystem();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the assignment below, which destroys the old backend.
    for (AudioSource* s : sources_) s->Stop();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Register(AudioSource* source) {
    // A repeated registration keeps the first position, so the enable order holds.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::EndOfFrame() { backend_->Update(Engine::Current().clock().unscaledDeltaTime); }

}  // namespace engine
