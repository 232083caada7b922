#pragma once
// A chime whenever a tube of the level is drawn into its exit.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;
namespace engine {
class AudioSource;
}

class ExitSounds : public engine::Component {
public:
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(LevelManager* levelManager, engine::AudioSource* connected);

private:
    void LevelManager_OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::AudioSource> _connectedAudioSource;
    engine::Subscription _levelLoaded;
    std::vector<engine::Subscription> _tubeEvents;
};
