/*
 * Push only flips y and passes on to PushScreen, where pressed_ enforces the order Down, Moves,
 * Up.
 */
#include "apps/tubula/host/HostInput.h"

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace tubula {

void HostInput::Push(PointerPhase phase, float x, float yFromTop, int height) {
    PushScreen(phase, engine::Vector2(x, static_cast<float>(height) - yFromTop));
}

void HostInput::PushScreen(PointerPhase phase, const engine::Vector2& position) {
    if (phase == PointerPhase::Move && !pressed_) return;
    if (phase == PointerPhase::Down && pressed_) return;
    if (phase == PointerPhase::Up && !pressed_) return;
    // Set before the event goes out; the listener hears only what was queued, so recordings hold
    // no dropped events.
    pressed_ = phase != PointerPhase::Up;
    engine_.GetSystem<engine::ui::EventSystem>().Push(phase, kPointer, position);
    if (listener_) listener_(phase, position);
}

}  // namespace tubula
