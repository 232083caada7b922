#pragma once
// The record of one pointer event as handlers receive it. Positions are screen pixels with
// the origin at the bottom left (the cameras' screen convention).
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};       // where the pointer is now
    Vector2 pressPosition{0, 0};  // where it went down
    Vector2 delta{0, 0};          // movement since the previous event of this pointer
    GameObject* pointerPress = nullptr;     // object that received the press (or takes the click)
    GameObject* rawPointerPress = nullptr;  // object hit by the press, handler or not
    GameObject* pointerDrag = nullptr;      // object that receives the drag
    GameObject* pointerCurrentRaycast = nullptr;  // object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    float clickTime = 0;  // game time of the press
    bool used = false;    // handlers may mark the event as consumed
    void Use() { used = true; }
};

}  // namespace engine::ui
