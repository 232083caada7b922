#pragma once
// The invisible full-screen touch surface under every button and window: it only re-raises
// the press, drag and release notifications the event system gives it. It stands for the
// scene, so a press that reaches it also reaches the collider under the pointer first.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

class ScreenClickZone : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::ISceneSurface {
public:
    engine::Event<engine::ui::PointerEventData&> Drag;
    engine::Event<engine::ui::PointerEventData&> PointerDown;
    engine::Event<engine::ui::PointerEventData&> PointerUp;

    void OnDrag(engine::ui::PointerEventData& e) override { Drag.Raise(e); }
    void OnPointerDown(engine::ui::PointerEventData& e) override { PointerDown.Raise(e); }
    void OnPointerUp(engine::ui::PointerEventData& e) override { PointerUp.Raise(e); }
};
