#pragma once
// The sounds of a tube rolling onto and off a bridge deck. The bridge's parts sit below this
// folder and cannot name this class, so they either find it and call the two plays, or
// raise events of their own that Listen binds (for as long as this component lives).
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

class BridgeSounds : public engine::Component {
public:
    // From the start on every call.
    void PlayEnterAudio();
    void PlayExitAudio();

    // Plays the enter sound on every `entered`, the exit sound on every `exited`.
    template <typename... A, typename... B>
    void Listen(engine::Event<A...>& entered, engine::Event<B...>& exited) {
        _bindings.push_back(entered.Add([this](A...) { PlayEnterAudio(); }));
        _bindings.push_back(exited.Add([this](B...) { PlayExitAudio(); }));
    }

    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(engine::AudioSource* enter, engine::AudioSource* exit);

private:
    engine::Ref<engine::AudioSource> _enterAudioSource;
    engine::Ref<engine::AudioSource> _exitAudioSource;
    std::vector<engine::Subscription> _bindings;
};
