#pragma once
// What a host's window or page reports of the pointer, made into the events of the one
// pointer queue (the interface's event system): positions flipped to the screen convention
// (origin bottom-left), hover dropped (a touch screen never sends it), and a press or release
// that repeats the state it is already in dropped. The mouse and the first finger are the
// same single pointer. Every event passed on is also handed to the recorder, if one listens.
#include <functional>

#include "engine/base/Math.h"
#include "engine/ui/PointerPhase.h"

namespace engine {
class Engine;
}

namespace tubula {

using engine::ui::PointerPhase;

class HostInput {
public:
    // The pointer id every host uses: the mouse, or the first finger down.
    static constexpr int kPointer = 0;
    // Called with each event as queued, in screen convention.
    using Listener = std::function<void(PointerPhase, const engine::Vector2&)>;

    explicit HostInput(engine::Engine& engine) : engine_(engine) {}

    // Positions from windows and pages come top-left based; `height` flips them.
    void Push(PointerPhase phase, float x, float yFromTop, int height);
    // An event already in screen convention (a replay).
    void PushScreen(PointerPhase phase, const engine::Vector2& position);
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    bool pressed() const { return pressed_; }

private:
    engine::Engine& engine_;
    Listener listener_;
    bool pressed_ = false;
};

}  // namespace tubula
