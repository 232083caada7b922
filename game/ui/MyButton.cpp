/*
 * Routes platform button clicks through the virtual ClickButton, where the interactable flag
 * decides whether OnClick and the haptic tick follow.
 */
#include "game/ui/MyButton.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/feedback/MyVibration.h"

void MyButton::Awake() {
    LookUpParts();
    if (!button) button.Reset(gameObject()->AddComponent<engine::ui::Button>());
    interactable = true;
    // A lambda, so the most derived ClickButton runs.
    _platformClick = button->onClick.Add([this] { ClickButton(); });
}

// Fills only references that are still null, so it can be called repeatedly. SetInteractable calls
// it too and therefore does not depend on Awake having run.
void MyButton::LookUpParts() {
    if (!image) image.Reset(GetComponent<engine::ui::Image>());
    if (!button) button.Reset(GetComponent<engine::ui::Button>());
}

void MyButton::ClickButton() {
    if (!interactable) return;
    OnClick.Raise();
    Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::LightImpact);
}

void MyButton::SetInteractable(bool value) {
    LookUpParts();
    interactable = value;
    // The picture changes only when both sprites are set; with one missing, the flag still changes
    // but the image stays.
    if (image && !_on.empty() && !_off.empty()) image->SetSprite(value ? _on : _off);
}

void MyButton::SetSprites(std::string on, std::string off) {
    _on = std::move(on);
    _off = std::move(off);
}

void MyButton::Reflect(engine::FieldVisitor& v) {
    v.Field("_on", _on);
    v.Field("_off", _off);
}

TUBULA_REGISTER_COMPONENT(MyButton)
