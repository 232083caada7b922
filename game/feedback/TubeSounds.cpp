/*
 * Connects level, tube and selection events to four audio sources. Awake subscribes to the level
 * manager and the selection system; each level load then replaces the tube subscriptions with
 * three for every tube of the current level. The handlers read their audio source from this
 * component's fields when an event arrives, and play it through PlayFromStart.
 */
#include "game/feedback/TubeSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/PlayFromStart.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"

void TubeSounds::Awake() {
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
    if (TubeSelectionSystem* selection = _tubeSelection.Get())
        _tubeSelected = selection->NewTubeSelected.Add([this](Tube* tube) { TubeSelection_NewTubeSelected(tube); });
}

void TubeSounds::LevelManager_OnLevelLoaded() {
    // Cleared before the early return, so a load without a current level leaves no old entries in
    // the list.
    _tubeEvents.clear();
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    for (Tube* tube : level->Tubes()) {
        _tubeEvents.push_back(tube->SegmentStreched.Add([this] { feedback::PlayFromStart(_strechAudioSource); }));
        _tubeEvents.push_back(tube->SegmentCompressed.Add([this] { feedback::PlayFromStart(_compressAudioSource); }));
        _tubeEvents.push_back(tube->CollidedWithObstacle.Add(
            [this](const engine::Collision&) { feedback::PlayFromStart(_collisionAudioSource); }));
    }
}

void TubeSounds::TubeSelection_NewTubeSelected(Tube*) { feedback::PlayFromStart(_selectionAudioSource); }

// Call before Awake, which reads the manager and the selection system once to subscribe. Audio
// sources may change later, since the handlers look at the fields only when they run.
void TubeSounds::SetUp(LevelManager* levelManager, TubeSelectionSystem* selection, engine::AudioSource* strech,
                       engine::AudioSource* compress, engine::AudioSource* collision, engine::AudioSource* selected) {
    _levelManager.Reset(levelManager);
    _tubeSelection.Reset(selection);
    _strechAudioSource.Reset(strech);
    _compressAudioSource.Reset(compress);
    _collisionAudioSource.Reset(collision);
    _selectionAudioSource.Reset(selected);
}

void TubeSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_tubeSelection", _tubeSelection);
    v.Field("_strechAudioSource", _strechAudioSource);
    v.Field("_compressAudioSource", _compressAudioSource);
    v.Field("_collisionAudioSource", _collisionAudioSource);
    v.Field("_selectionAudioSource", _selectionAudioSource);
}

TUBULA_REGISTER_COMPONENT(TubeSounds)
