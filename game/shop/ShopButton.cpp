/*
 * Opens the shop window on a click and forwards the show, hide and shake requests to an animator
 * as triggers. The button, window and animator are each optional; a missing one turns its part
 * into a no-op.
 */
#include "game/shop/ShopButton.h"

#include "engine/anim/Animator.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/shop/ShopWindow.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(ShopButton)

const int ShopButton::ShowHash = engine::anim::Animator::StringToHash("Show");
// Each name is hashed once, during static initialisation, so later calls pass only an int.
const int ShopButton::HideHash = engine::anim::Animator::StringToHash("Hide");
const int ShopButton::ShakeHash = engine::anim::Animator::StringToHash("Shake");

void ShopButton::Awake() {
    if (MyButton* b = _button.Get())
        _click = b->OnClick.Add([this] {
            // The window is resolved at click time, not when subscribing.
            if (ShopWindow* w = _window.Get()) w->Enable(true);
        });
}

void ShopButton::SetTrigger(int id) {
    if (engine::anim::Animator* a = _animator.Get()) a->SetTrigger(id);
}

void ShopButton::Show() { SetTrigger(ShowHash); }
void ShopButton::Hide() { SetTrigger(HideHash); }
void ShopButton::Shake() { SetTrigger(ShakeHash); }

void ShopButton::Reflect(engine::FieldVisitor& v) {
    v.Field("_button", _button);
    v.Field("_window", _window);
    v.Field("_animator", _animator);
}
