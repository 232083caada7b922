#pragma once
// The pointer notifications a component can receive from the event system; a component
// implements the ones it wants. The event system finds the handler on the object under
// the pointer or, failing that, on its nearest ancestor that has one.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Marks a full-screen element that stands for the scene behind the interface (the game's
// touch surface). A press whose topmost element is one of these, or that hits no element, is
// one the interface did not take: it also goes on to the collider under the pointer
// (OnMouseDown), before the surface's own handlers.
struct ISceneSurface {
    virtual ~ISceneSurface() = default;
};

}  // namespace engine::ui
