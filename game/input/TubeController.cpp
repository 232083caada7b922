/*
 * Pointer notifications only feed the joystick and set the selection lock; the tube moves in
 * Update, which reads the joystick's direction each frame and passes it to Drive. A drag is
 * claimed only while the joystick reports itself dragged, and a press is never claimed, so later
 * systems can still act on it. Displacement and Drive are static and take the speed as an
 * argument, so they need no controller.
 */
#include "game/input/TubeController.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeCollisionListener.h"
#include "game/tube/World.h"

#include <algorithm>
#include <cmath>

TUBULA_REGISTER_COMPONENT(TubeController)

void TubeController::Reflect(engine::FieldVisitor& v) {
    v.Field("_tubeSelection", _tubeSelection);
    v.Field("_joystick", _joystick);
    v.Field("_speed", _speed);
}

void TubeController::SetUp(TubeSelectionSystem* selection, engine::ui::Joystick* joystick) {
    _tubeSelection.Reset(selection);
    _joystick.Reset(joystick);
}

void TubeController::SetSpeed(float speed) {
    if (speed >= 1.0f && speed <= 10.0f) _speed = speed;
}

bool TubeController::IsControlling() const { return _joystick && _joystick->IsDragged(); }

bool TubeController::OnPointerDown(engine::ui::PointerEventData& e) {
    if (engine::ui::Joystick* joystick = _joystick.Get()) joystick->OnPointerDown(e);
    return false;
}

bool TubeController::OnDrag(engine::ui::PointerEventData& e) {
    // The joystick must get the drag first, because OnClick then asks it whether it is being
    // dragged.
    if (engine::ui::Joystick* joystick = _joystick.Get()) joystick->OnDrag(e);
    return OnClick(e.position);
}

// The position is not needed: the joystick already holds the gesture.
bool TubeController::OnClick(const engine::Vector2&) {
    const bool dragged = IsControlling();
    if (TubeSelectionSystem* selection = _tubeSelection.Get()) {
        if (dragged)
            selection->LockSelection();
        else
            selection->UnlockSelection();
    }
    return dragged;
}

bool TubeController::OnPointerUp(engine::ui::PointerEventData& e) {
    if (engine::ui::Joystick* joystick = _joystick.Get()) joystick->OnPointerUp(e);
    if (TubeSelectionSystem* selection = _tubeSelection.Get()) selection->UnlockSelection();
    return false;
}

bool TubeController::Displacement(const engine::Vector2& d, float deltaTime, float speed, engine::Vector3& out) {
    // A deflection of 0.2 squares to 0.04 and is ignored; 0.25 squares to 0.0625 and moves the
    // tube. On false, out is left untouched.
    if (d.x * d.x + d.y * d.y <= InputThreshold) return false;
    out = World::Rotation() * engine::Vector3(d.x * deltaTime * speed, d.y * deltaTime * speed, 0);
    return true;
}

void TubeController::Drive(Tube& tube, const engine::Vector2& direction, float deltaTime, float speed) {
    engine::Vector3 v;
    TubeInput* input = tube.Input();
    if (!input || input->IsBlocked() || !Displacement(direction, deltaTime, speed, v)) return;
    // At speed 3, a full deflection over 0.1 s gives 0.3 units, so 6 pieces. The small subtraction
    // keeps a rounding error just above a whole number from adding a piece, and the minimum of 1
    // avoids dividing by zero when no time has passed.
    const int pieces = std::max(1, static_cast<int>(std::ceil(engine::math::Magnitude(v) / MaxPiece - 1e-4f)));
    TubeCollisionListener* listener = tube.GetComponent<TubeCollisionListener>();
    // What the head already touches has had its contact (or is being pulled back from).
    const auto touchedBefore = listener && pieces > 1 ? listener->HeadStoppers() : std::vector<const engine::GameObject*>{};
    // The gate is asked again before each piece, since an earlier piece may have blocked it.
    // Displacement and time are divided alike, so the speed stays the same.
    for (int i = 0; i < pieces && !input->IsBlocked(); ++i) {
        input->SetInput(v / static_cast<float>(pieces), deltaTime / static_cast<float>(pieces));
        // After the last piece there is nothing left to stop, and a piece that did not move the
        // tube is not checked for new contacts.
        if (!listener || i + 1 == pieces || !tube.MovedLastFrame()) continue;
        for (const engine::GameObject* other : listener->HeadStoppers())
            if (std::find(touchedBefore.begin(), touchedBefore.end(), other) == touchedBefore.end()) return;
    }
}

void TubeController::Update() {
    engine::ui::Joystick* joystick = _joystick.Get();
    if (!joystick) return;
    TubeSelectionSystem* selection = _tubeSelection.Get();
    Tube* tube = selection ? selection->Selected() : nullptr;
    if (!tube) return;
    Drive(*tube, joystick->Direction(), engine::Time::deltaTime(), _speed);
}
