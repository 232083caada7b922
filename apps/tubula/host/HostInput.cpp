#include "apps/tubula/host/HostInput.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"

namespace tubula {

void HostInput::Push(PointerPhase phase, float x, float yFromTop, int height) {
    // A move with no button held is hover, which a touch screen never sends.
    if (phase == PointerPhase::Move && !pressed_) return;
    if (phase == PointerPhase::Down && pressed_) return;
    if (phase == PointerPhase::Up && !pressed_) return;
    pressed_ = phase != PointerPhase::Up;
    queue_.push_back({phase, engine::Vector2(x, static_cast<float>(height) - yFromTop)});
}

void HostInput::Input() {
    // Handlers may start new events of their own; take the list as it is now.
    std::vector<PointerEvent> events;
    events.swap(queue_);
    for (const auto& e : events) Deliver(e);
}

void HostInput::Deliver(const PointerEvent& e) {
    constexpr int kPointer = 0;  // one pointer: the mouse, or the first finger down
    auto& ui = engine::ui::EventSystem::current();
    switch (e.phase) {
        case PointerPhase::Down:
            ui.PointerDown(kPointer, e.position);
            engine::Engine::Current().GetSystem<engine::PhysicsWorld>().SendMouseDown(e.position);
            break;
        case PointerPhase::Move: ui.PointerMove(kPointer, e.position); break;
        case PointerPhase::Up: ui.PointerUp(kPointer, e.position); break;
    }
}

}  // namespace tubula
