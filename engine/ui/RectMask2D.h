#pragma once
// Clips everything below it to its rectangle, for drawing and for touches (a scroll view's
// viewport carries one).
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectMask2D : public Component {
public:
    // Whether a screen point (origin bottom left) passes every enabled mask on go and above.
    static bool PassesMasks(const GameObject* go, const Vector2& screenPoint);
};

}  // namespace engine::ui
