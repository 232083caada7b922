/*
 * Both ways of changing the selection meet in Select, which stores the tube before raising an
 * event.
 */
#include "game/input/TubeSelectionSystem.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"

TUBULA_REGISTER_COMPONENT(TubeSelectionSystem)

void TubeSelectionSystem::Select(Tube* tube) {
    // A tube no longer alive counts as null, so selecting it deselects.
    if (tube && !tube->IsAlive()) tube = nullptr;
    if (_selectionIsLocked || tube == _selected.Get()) return;
    _selected.Reset(tube);
    if (tube)
        NewTubeSelected.Raise(tube);
    else
        TubeDeselected.Raise();
}

void TubeSelectionSystem::Deselect() {
    if (!_selectionIsLocked) Select(nullptr);
}
