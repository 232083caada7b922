#pragma once
// Pointer events from the host's window or page, held until the frame's input phase and
// then handed on in arrival order: to the interface's event system (which delivers them in
// its own input phase, right after this one), and a press also to the collider under it
// (OnMouseDown). The mouse and a finger are the same single pointer.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"

namespace tubula {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    engine::Vector2 position;  // pixels, origin bottom-left, like screen points
};

class HostInput : public engine::EngineSystem {
public:
    // Positions from windows and pages come top-left based; `height` flips them.
    void Push(PointerPhase phase, float x, float yFromTop, int height);
    void Input() override;

    bool pressed() const { return pressed_; }
    std::size_t pending() const { return queue_.size(); }

private:
    void Deliver(const PointerEvent& e);

    std::vector<PointerEvent> queue_;
    bool pressed_ = false;
};

}  // namespace tubula
