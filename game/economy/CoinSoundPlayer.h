#pragma once
// The scene's one pick-up sound for coins.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

class CoinSoundPlayer : public engine::Component {
public:
    void PlayPickUp();
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
};
