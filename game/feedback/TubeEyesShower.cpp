/*
 * Keeps a map from each tube to its eyes and to the subscriptions that belong to the pair. A level
 * load destroys the old eyes and builds new ones; selection events open and shut them, a collision
 * rolls them, and a connection to the exit removes the entry. LateUpdate copies each head's pose
 * to its eyes and then aims the selected tube's pair at its exit.
 */
#include "game/feedback/TubeEyesShower.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/tube/ITubeExitProvider.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/Eyes.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"

TUBULA_REGISTER_COMPONENT(TubeEyesShower)

void TubeEyesShower::SetUp(LevelManager* levelManager, TubeSelectionSystem* selection,
                           std::shared_ptr<engine::Prefab> eyesTemplate, engine::Transform* parent) {
    _levelManager.Reset(levelManager);
    _tubeSelection.Reset(selection);
    _eyesTemplate = std::move(eyesTemplate);
    _parent.Reset(parent);
    // Subscribing here as well as in Awake makes the component work whichever of the two runs
    // first.
    Subscribe();
}

void TubeEyesShower::Awake() { Subscribe(); }

void TubeEyesShower::Subscribe() {
    // Resetting first ends the old subscriptions even when the new manager or selection is null,
    // and leaves one handler per event when both SetUp and Awake have run.
    _loaded.Reset();
    _selected.Reset();
    _deselected.Reset();
    if (LevelManager* manager = _levelManager.Get()) _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
    if (TubeSelectionSystem* selection = _tubeSelection.Get()) {
        _selected = selection->NewTubeSelected.Add([this](Tube* tube) { OnTubeSelected(tube); });
        _deselected = selection->TubeDeselected.Add([this] { CloseAllEyes(); });
    }
}

void TubeEyesShower::OnDestroy() {
    _loaded.Reset();
    _selected.Reset();
    _deselected.Reset();
    _eyesByTubes.clear();
}

Eyes* TubeEyesShower::EyesOf(const Tube* tube) const {
    auto it = _eyesByTubes.find(tube);
    return it == _eyesByTubes.end() ? nullptr : it->second.eyes.Get();
}

void TubeEyesShower::OnLevelLoaded() {
    for (auto& [tube, entry] : _eyesByTubes)
        if (Eyes* eyes = entry.eyes.Get()) engine::Object::Destroy(eyes->gameObject());
    // The keys are raw pointers, so entries must not survive into the next level: a new tube at a
    // reused address would be taken by CreateEyes for one that already has eyes.
    _eyesByTubes.clear();
    LevelManager* manager = _levelManager.Get();
    if (Level* level = manager ? manager->CurrentLevel() : nullptr)
        for (Tube* tube : level->Tubes()) CreateEyes(tube);
    CloseAllEyes();
}

void TubeEyesShower::CreateEyes(Tube* tube) {
    // A tube listed twice keeps its first pair; building another would overwrite the entry and
    // leave the first eyes with nothing to move or remove them.
    if (!tube || _eyesByTubes.count(tube)) return;
    if (!_eyesTemplate) {
        engine::LogError("TubeEyesShower: no eyes template is set; tubes get no eyes");
        return;
    }
    Eyes* eyes = engine::Instantiate<Eyes>(_eyesTemplate, _parent.Get());
    if (!eyes) {
        engine::LogError("TubeEyesShower: the eyes template did not build an Eyes component");
        return;
    }
    // Placed at once, so the eyes do not wait for the next LateUpdate to reach the head.
    Place(tube, eyes);
    TubeEyes& entry = _eyesByTubes[tube];
    entry.tube.Reset(tube);
    entry.eyes.Reset(eyes);
    // The raw pointer serves only as a map key here, and the subscription is stored in that key's
    // own entry, so it ends when the entry is erased.
    entry.collided = tube->CollidedWithObstacle.Add([this, tube](const engine::Collision&) {
        if (Eyes* e = EyesOf(tube)) e->Roll(2);
    });
    entry.connected = tube->ConnectedToExit.Add([this, tube](TubeExit*) { RemoveEyes(tube); });
    eyes->Init(tube->EyesColor());
}

void TubeEyesShower::RemoveEyes(const Tube* tube) {
    auto it = _eyesByTubes.find(tube);
    // A tube without an entry is ignored, so removing the same eyes twice does nothing.
    if (it == _eyesByTubes.end()) return;
    if (Eyes* eyes = it->second.eyes.Get()) engine::Object::Destroy(eyes->gameObject());
    _eyesByTubes.erase(it);  // also ends this entry's subscriptions, the one being raised included
}

void TubeEyesShower::OnTubeSelected(Tube* tube) {
    // Shutting all pairs first means the previously selected tube need not be remembered.
    CloseAllEyes();
    if (Eyes* eyes = EyesOf(tube)) eyes->Open();
}

void TubeEyesShower::CloseAllEyes() {
    for (auto& [tube, entry] : _eyesByTubes)
        if (Eyes* eyes = entry.eyes.Get()) eyes->Close();
}

void TubeEyesShower::Place(Tube* tube, Eyes* eyes) const {
    TubeHead* head = tube->Head();
    engine::Transform* point = head ? head->EyesPoint() : nullptr;
    // Without a head or an eyes point the eyes keep their last position and rotation.
    if (!point) return;
    eyes->SetPosition(point->position());
    // Only the head's roll about the depth axis, mirrored: the head's frame faces the camera
    // the other way round from the eyes'.
    eyes->SetRotation(engine::math::Euler(0, 0, -point->eulerAngles().z));
}

void TubeEyesShower::LateUpdate() {
    for (auto& [key, entry] : _eyesByTubes) {
        // Goes through the Ref, not the map key, because the key is a raw pointer and cannot tell
        // whether its tube still exists.
        Tube* tube = entry.tube.Get();
        Eyes* eyes = entry.eyes.Get();
        if (tube && eyes) Place(tube, eyes);
    }
    TubeSelectionSystem* selection = _tubeSelection.Get();
    Tube* selected = selection ? selection->Selected() : nullptr;
    Eyes* eyes = selected ? EyesOf(selected) : nullptr;
    // Comes after the placing loop, so the aim is set on top of this frame's pose. Each step
    // passes null on: with no selection, no eyes left or no exit found, LookAt is not called.
    ITubeExitProvider* provider = eyes ? selected->TubeExitProvider() : nullptr;
    TubeExit* exit = nullptr;
    if (provider && provider->TryGetExit(selected, exit) && exit && exit->Waypoint())
        eyes->LookAt(exit->Waypoint()->Position());
}

void TubeEyesShower::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_tubeSelection", _tubeSelection);
    v.Field("_eyesTemplate", _eyesTemplate);
    v.Field("_parent", _parent);
}
