#pragma once
// What the pointer router tells a level's tutorial script: claimed drags and every release
// (presses are not passed on). The script itself lives above input, so the router only knows
// this base.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

class TutorialPointerListener : public engine::Component {
public:
    virtual void OnPointerDown(engine::ui::PointerEventData&) {}
    virtual void OnDrag(engine::ui::PointerEventData&) {}
    virtual void OnPointerUp(engine::ui::PointerEventData&) {}
};
