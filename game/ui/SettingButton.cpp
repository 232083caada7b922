/*
 * Drives the settings panel from one flag, isActivated: the button toggles it, the backdrop can
 * only clear it, and ShowPanel applies it. Separately, pointer events and Update time a long hold
 * that requests the developer screen.
 */
#include "game/ui/SettingButton.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/HideSettingsButton.h"

void SettingButton::Awake() {
    MyButton::Awake();
    // The panel starts closed, matching the initial isActivated of false.
    if (engine::ui::CanvasGroup* panel = childCanvas.Get()) {
        panel->SetInteractable(false);
        panel->SetBlocksRaycasts(false);
        panel->gameObject()->SetActive(false);
    }
    if (HideSettingsButton* backdrop = _settingsButton.Get())
        _backdropClick = backdrop->OnClick.Add([this] { ClosePanel(); });
}

void SettingButton::ClickButton() {
    MyButton::ClickButton();
    Toggle();
}

void SettingButton::Toggle() {
    isActivated = !isActivated;
    ShowPanel(isActivated);
}

void SettingButton::ClosePanel() {
    // The check matters because Toggle would open a panel that is already closed.
    if (isActivated) Toggle();
}

// The button's face and the panel are shown in turn: opening sets the face's alpha to 0 and the
// panel's to 1. Either one may be missing without affecting the other.
void SettingButton::ShowPanel(bool open) {
    if (engine::ui::CanvasGroup* face = _background.Get()) face->SetAlpha(open ? 0.0f : 1.0f);
    engine::ui::CanvasGroup* panel = childCanvas.Get();
    if (!panel) return;
    panel->SetAlpha(open ? 1.0f : 0.0f);
    panel->SetInteractable(open);
    panel->SetBlocksRaycasts(open);
    panel->gameObject()->SetActive(open);
}

void SettingButton::OnPointerDown(engine::ui::PointerEventData&) {
    // A second press during a hold does not restart the timer.
    if (_holded) return;
    _holded = true;
    _holdTime = engine::Time::time();
}

void SettingButton::OnPointerUp(engine::ui::PointerEventData&) { _holded = false; }

void SettingButton::Update() {
    // Strictly more than HoldSeconds: a press at 10.0 s fires on the first update after 15.0 s.
    if (!_holded || engine::Time::time() <= _holdTime + HoldSeconds) return;
    // Ends the hold, so the request is made once and needs a new press to repeat.
    _holded = false;
    if (DebugScreenRequested.Empty())
        engine::Log(NothingToOpenMessage);
    else
        DebugScreenRequested.Raise();
}

void SettingButton::SetUp(engine::ui::CanvasGroup* background, engine::ui::CanvasGroup* panel,
                          HideSettingsButton* backdrop) {
    _background.Reset(background);
    childCanvas.Reset(panel);
    _settingsButton.Reset(backdrop);
}

void SettingButton::Reflect(engine::FieldVisitor& v) {
    MyButton::Reflect(v);
    v.Field("_background", _background);
    v.Field("childCanvas", childCanvas);
    v.Field("_settingsButton", _settingsButton);
}

TUBULA_REGISTER_COMPONENT(SettingButton)
