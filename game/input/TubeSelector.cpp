/*
 * Turns a press into a selection with two physics queries: a camera ray limited to the ground
 * layers finds a point, and an overlap box around it finds tube segments. The press is claimed
 * only when a tube is found, so a miss goes on to later systems. On level load, the first tube in
 * the level's list goes to the same selection system.
 */
#include "game/input/TubeSelector.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(TubeSelector)

namespace {
// Half sizes, so the box is 2 units wide: around x = 5, unrotated, it reaches from 4 to 6, and a
// tap slightly beside a tube can still pick it.
const engine::Vector3 kPickHalfExtents{1, 1, 1};
}

void TubeSelector::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_tubeSelection", _tubeSelection);
    v.Field("_groundLayerMask", _groundLayerMask.value);
}

void TubeSelector::SetUp(LevelManager* levelManager, TubeSelectionSystem* selection, engine::LayerMask groundLayerMask) {
    _levelManager.Reset(levelManager);
    _tubeSelection.Reset(selection);
    _groundLayerMask = groundLayerMask;
}

void TubeSelector::Awake() {
    if (LevelManager* manager = _levelManager.Get()) {
        _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
        _boundManager.Reset(manager);
    }
}

void TubeSelector::OnDestroy() {
    _loaded.Reset();
}

void TubeSelector::OnLevelLoaded() {
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    TubeSelectionSystem* selection = _tubeSelection.Get();
    if (!level || !selection) return;
    const std::vector<Tube*> tubes = level->Tubes();
    if (!tubes.empty()) selection->Select(tubes[0]);
}

bool TubeSelector::OnPointerDown(engine::ui::PointerEventData& e) {
    TubeSelectionSystem* selection = _tubeSelection.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!selection || selection->SelectionIsLocked() || !camera) return false;

    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(e.position, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, PickRayLength, _groundLayerMask.value)) return false;

    // The box takes the rotation of the ground that was hit, so it stays aligned with tilted
    // ground.
    const engine::Quaternion rotation = hit.collider ? hit.collider->transform()->rotation() : engine::math::Identity;
    for (engine::Collider* collider : engine::Physics::OverlapBox(hit.point, kPickHalfExtents, rotation)) {
        auto* segment = collider->gameObject()->GetComponent<TubeSegment>();
        Tube* tube = segment ? segment->Parent() : nullptr;
        // Tubes already at an exit are passed over and the search goes on. The first match in the
        // query's order wins, with no comparison of distances.
        if (tube && !tube->IsConnectedToExit()) {
            selection->Select(tube);
            return true;
        }
    }
    return false;
}
