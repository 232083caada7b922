/*
 * Polls the button's interactable flag and repaints only when it differs from the look last
 * applied. Start records the resting position before the first look is applied, and each raise is
 * measured from it.
 */
#include "game/ui/TabButtonLook.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(TabButtonLook)

void TabButtonLook::Start() {
    if (!_button) _button.Reset(GetComponent<MyButton>());
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) _restPosition = rt->anchoredPosition();
    // _applied is still -1 here, equal to neither 0 nor 1, so a button in either state gets its
    // look now.
    LateUpdate();
}

void TabButtonLook::LateUpdate() {
    const MyButton* button = _button.Get();
    if (!button) return;
    const bool open = !button->Interactable();
    if (int(open) != _applied) Apply(open);
}

void TabButtonLook::Apply(bool open) {
    _applied = int(open);
    MyButton* button = _button.Get();
    if (engine::ui::Image* image = button ? button->ButtonImage() : nullptr)
        image->SetColor(open ? _openColor : _closedColor);
    if (engine::ui::Text* label = _label.Get()) label->SetColor(open ? _openLabelColor : _closedLabelColor);
    // Offset from the stored rest position, not the current one, so repeated openings do not
    // creep: with a rest y of 20 and a raise of 10 the tab goes 30, 20, 30.
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition(_restPosition + engine::Vector2(0, open ? _raise : 0));
}

void TabButtonLook::Reflect(engine::FieldVisitor& v) {
    v.Field("_button", _button);
    v.Field("_label", _label);
    v.Field("_openColor", _openColor);
    v.Field("_closedColor", _closedColor);
    v.Field("_openLabelColor", _openLabelColor);
    v.Field("_closedLabelColor", _closedLabelColor);
    v.Field("_raise", _raise);
}
