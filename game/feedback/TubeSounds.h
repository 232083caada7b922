#pragma once
// The tubes' own sounds: a soft blip for every stretched and every compressed piece, a bump
// when a head hits an obstacle or a tube (any tube of the level), and a chirp when a tube is
// selected. Bound again to the new tubes at every level load.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;
class TubeSelectionSystem;
class Tube;
namespace engine {
class AudioSource;
}

class TubeSounds : public engine::Component {
public:
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Set-up for code-built scenes (content sets the fields).
    void SetUp(LevelManager* levelManager, TubeSelectionSystem* selection, engine::AudioSource* strech,
               engine::AudioSource* compress, engine::AudioSource* collision, engine::AudioSource* selected);

private:
    void LevelManager_OnLevelLoaded();
    void TubeSelection_NewTubeSelected(Tube* tube);

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<TubeSelectionSystem> _tubeSelection;
    engine::Ref<engine::AudioSource> _strechAudioSource;
    engine::Ref<engine::AudioSource> _compressAudioSource;
    engine::Ref<engine::AudioSource> _collisionAudioSource;
    engine::Ref<engine::AudioSource> _selectionAudioSource;

    engine::Subscription _levelLoaded, _tubeSelected;
    std::vector<engine::Subscription> _tubeEvents;  // this level's tubes
};
