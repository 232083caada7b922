/*
 * Chooses between two sprite names by asking the subclass's IsOn, so the button keeps no copy of
 * the switch that could drift from the stored one.
 */
#include "game/ui/SwitchButton.h"

#include "engine/base/FieldVisitor.h"
#include "engine/ui/Image.h"

void SwitchButton::OnEnable() { RefreshImage(); }
void SwitchButton::Start() { RefreshImage(); }

void SwitchButton::RefreshImage() {
    if (engine::ui::Image* target = targetImage.Get()) target->SetSprite(IsOn() ? onImage : offImage);
}

// Only stores the values; the picture changes at the next RefreshImage.
void SwitchButton::SetImages(engine::ui::Image* target, std::string on, std::string off) {
    targetImage.Reset(target);
    onImage = std::move(on);
    offImage = std::move(off);
}

void SwitchButton::Reflect(engine::FieldVisitor& v) {
    MyButton::Reflect(v);
    v.Field("targetImage", targetImage);
    v.Field("onImage", onImage);
    v.Field("offImage", offImage);
}
