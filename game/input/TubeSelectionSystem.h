#pragma once
// The one selected tube. Only the tube controller locks the selection, for the length of a
// joystick gesture, so a drag across another tube never switches tubes.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Tube;

class TubeSelectionSystem : public engine::Component {
public:
    engine::Event<Tube*> NewTubeSelected;
    engine::Event<> TubeDeselected;

    // Does nothing while locked or when tube is already the selection (a destroyed tube
    // counts as none).
    void Select(Tube* tube);
    void Deselect();
    void LockSelection() { _selectionIsLocked = true; }
    void UnlockSelection() { _selectionIsLocked = false; }

    Tube* Selected() const { return _selected.Get(); }
    bool SelectionIsLocked() const { return _selectionIsLocked; }

private:
    engine::Ref<Tube> _selected;
    bool _selectionIsLocked = false;
};
