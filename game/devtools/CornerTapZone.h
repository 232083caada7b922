#pragma once
// An invisible touch target in a screen corner: raises Tapped on every press it receives.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

class CornerTapZone : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Event<> Tapped;

    void OnPointerDown(engine::ui::PointerEventData&) override { Tapped.Raise(); }
};
