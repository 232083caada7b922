#pragma once
// The sounds of movable obstacles: a slide when one is dragged along its axis, a ratchet
// when one is turned. The obstacles sit below this folder, so they either find this
// component and call it, or raise events of their own that Listen binds.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

class InteractableSounds : public engine::Component {
public:
    // From the start on every call.
    void PlayMovementAudio();
    // Starts the rotation sound only when it is not already playing, so a continuous turn,
    // which asks every frame, never restarts it.
    void PlayRotationAudio();

    // The draggable obstacle starts the movement source itself.
    engine::AudioSource* MovementAudioSource() const { return _movementAudioSource.Get(); }

    template <typename... A, typename... B>
    void Listen(engine::Event<A...>& moved, engine::Event<B...>& rotated) {
        _bindings.push_back(moved.Add([this](A...) { PlayMovementAudio(); }));
        _bindings.push_back(rotated.Add([this](B...) { PlayRotationAudio(); }));
    }

    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(engine::AudioSource* movement, engine::AudioSource* rotation);

private:
    engine::Ref<engine::AudioSource> _movementAudioSource;
    engine::Ref<engine::AudioSource> _rotationAudioSource;
    std::vector<engine::Subscription> _bindings;
};
