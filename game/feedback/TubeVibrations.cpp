/*
 * Turns tube events into haptic requests. Awake subscribes to level loads, and each load rebuilds
 * the list of subscriptions from the current level's tubes, three for each tube.
 */
#include "game/feedback/TubeVibrations.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/MyVibration.h"
#include "game/tube/Tube.h"

using Corvanta::MyHapticTypes;
using Corvanta::MyVibration;

void TubeVibrations::Awake() {
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
}

void TubeVibrations::LevelManager_OnLevelLoaded() {
    // Emptied first, so the entries of two levels never add up in the list.
    _tubeEvents.clear();
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    for (Tube* tube : level->Tubes()) {
        // The handlers capture nothing: the request depends neither on this component's fields nor
        // on which tube moved.
        _tubeEvents.push_back(tube->SegmentStreched.Add([] { MyVibration::Haptic(MyHapticTypes::LightImpact); }));
        _tubeEvents.push_back(tube->SegmentCompressed.Add([] { MyVibration::Haptic(MyHapticTypes::LightImpact); }));
        _tubeEvents.push_back(
            tube->CollidedWithObstacle.Add([](const engine::Collision&) { MyVibration::Haptic(MyHapticTypes::Failure); }));
    }
}

// Has to run before Awake, which reads the manager once.
void TubeVibrations::SetUp(LevelManager* levelManager) { _levelManager.Reset(levelManager); }

void TubeVibrations::Reflect(engine::FieldVisitor& v) { v.Field("_levelManager", _levelManager); }

TUBULA_REGISTER_COMPONENT(TubeVibrations)
