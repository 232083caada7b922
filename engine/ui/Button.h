#pragma once
// The platform button: `onClick` when a press is released over the same button. While
// pressed it reports isPressed() and shrinks to pressScale (0.92) of its size, springing
// back on release; a button that is not interactable neither animates nor clicks. A graphic
// on the object or below it must take touches for the button to be pressed.
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;

    bool isPressed() const { return pressed_; }
    // 1 turns the press animation off.
    float pressScale() const { return pressScale_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

    void Reflect(FieldVisitor& v) override;

    static constexpr float PressDuration = 0.08f;
    static constexpr float ReleaseDuration = 0.12f;

private:
    void Release();
    bool pressed_ = false;
    float pressScale_ = 0.92f;
    Vector3 restScale_{1, 1, 1};
    anim::Tween pressTween_;
};

}  // namespace engine::ui
