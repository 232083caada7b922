#include "game/share/EditorBoardInput.h"

#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(EditorBoardInput)

void EditorBoardInput::OnPointerDown(engine::ui::PointerEventData& e) {
    if (_pressed) return;  // one finger draws
    _pressed = true;
    _pointer = e.pointerId;
    Pressed.Raise(e.position);
}

void EditorBoardInput::OnDrag(engine::ui::PointerEventData& e) {
    if (_pressed && e.pointerId == _pointer) Dragged.Raise(e.position);
}

void EditorBoardInput::OnPointerUp(engine::ui::PointerEventData& e) {
    if (!_pressed || e.pointerId != _pointer) return;
    _pressed = false;
    Released.Raise();
}
