/*
 * Turns one availability flag into a button's interactivity and opacity; a null button is ignored.
 */
#include "game/ui/AdButtonLook.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/MyButton.h"

void AdButtonLook::Apply(MyButton* button, bool available) {
    if (!button) return;
    button->SetInteractable(available);
    if (auto* group = button->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(available ? 1.0f : UnavailableAlpha);
}
