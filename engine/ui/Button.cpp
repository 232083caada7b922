/*
 * Turns pointer notifications into a scale tween and a click event: a press shrinks the object
 * from a stored rest scale, and release or disabling returns it there.
 */
#include "engine/ui/Button.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(Button)

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // The size at rest is what the button had before the press began.
    if (!pressTween_.IsActive()) restScale_ = transform()->localScale();
    pressed_ = true;
    pressTween_.Kill();
    if (pressScale_ != 1) pressTween_ = anim::Tween::Scale(transform(), restScale_ * pressScale_, PressDuration);
}

void Button::OnPointerUp(PointerEventData&) { Release(); }

void Button::Release() {
    // A press refused by OnPointerDown leaves pressed_ false, so its release must not start a
    // tween toward a stale restScale_.
    if (!pressed_) return;
    pressed_ = false;
    pressTween_.Kill();
    if (pressScale_ != 1 && isActiveAndEnabled())
        pressTween_ = anim::Tween::Scale(transform(), restScale_, ReleaseDuration);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Raise();
}

void Button::OnDisable() {
    // Written directly, because the tween that would animate back to the rest size is killed here.
    if (pressed_ && pressScale_ != 1) transform()->SetLocalScale(restScale_);
    pressTween_.Kill();
    pressed_ = false;
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("pressScale", pressScale_);
}

}  // namespace engine::ui
