#pragma once
// The editor board's touch surface: a finger (or the mouse) pressed on the board and moved
// across it, in screen pixels. The editor turns the points into cells.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

class EditorBoardInput : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IPointerUpHandler {
public:
    engine::Event<engine::Vector2> Pressed;
    engine::Event<engine::Vector2> Dragged;
    engine::Event<> Released;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    bool _pressed = false;
    int _pointer = -1;
};
