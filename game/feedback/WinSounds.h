/*
 * Declares a component that ties the completion of a level to one audio source.
 */
#pragma once
// The bright chord of a won level.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;
namespace engine {
class AudioSource;
}

class WinSounds : public engine::Component {
public:
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(LevelManager* levelManager, engine::AudioSource* win);

private:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::AudioSource> _winAudioSource;
    // Kept as a member so that the subscription outlasts Awake, which makes it.
    engine::Subscription _levelCompleted;
};
