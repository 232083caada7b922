/*
 * Forwards steering to the tube's movement while the gate is open. Blocked input is dropped, not
 * kept for the release.
 */
#include "game/tube/TubeInput.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeMovement.h"

TUBULA_REGISTER_COMPONENT(TubeInput)

void TubeInput::Reflect(engine::FieldVisitor& v) { v.Field("_tube", _tube); }

void TubeInput::SetInput(const engine::Vector3& value) {
    if (_inputIsBlocked) return;
    if (Tube* tube = _tube.Get())
        if (TubeMovement* movement = tube->Movement()) movement->Move(value);
}

// `seconds` replaces the frame time the other overload relies on, and in linear mode it limits how
// far the head can turn.
void TubeInput::SetInput(const engine::Vector3& value, float seconds) {
    if (_inputIsBlocked) return;
    if (Tube* tube = _tube.Get())
        if (TubeMovement* movement = tube->Movement()) movement->Move(value, seconds);
}
