#pragma once
// Base of the input systems the pointer router asks in priority order. Returning true claims
// the event; the base claims nothing.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

class ScreenClickableSystem : public engine::Component {
public:
    virtual bool OnDrag(engine::ui::PointerEventData&) { return false; }
    virtual bool OnPointerDown(engine::ui::PointerEventData&) { return false; }
    virtual bool OnPointerUp(engine::ui::PointerEventData&) { return false; }
};
