#pragma once
// The gear in the top corner: every press opens or closes the settings panel (also while the
// button is marked not interactable; then without OnClick and tick). Holding it for more than
// five seconds asks for the developer screen, once per hold.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "game/ui/MyButton.h"

class HideSettingsButton;
namespace engine::ui {
class CanvasGroup;
}

class SettingButton : public MyButton, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    static constexpr float HoldSeconds = 5.0f;
    static constexpr const char* NothingToOpenMessage =
        "[Settings] Held for 5 s: the developer screen is not part of this build, nothing opens";

    // The developer screen's hook: raised when a hold passes HoldSeconds. With no listener
    // the hold only says so in the log.
    engine::Event<> DebugScreenRequested;

    bool IsActivated() const { return isActivated; }
    bool IsHeld() const { return _holded; }
    // Closes the panel if it is open (the backdrop does this).
    void ClosePanel();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void Reflect(engine::FieldVisitor& v) override;

    void SetUp(engine::ui::CanvasGroup* background, engine::ui::CanvasGroup* panel, HideSettingsButton* backdrop);

protected:
    void ClickButton() override;

private:
    void Toggle();
    void ShowPanel(bool open);

    engine::Ref<engine::ui::CanvasGroup> _background;
    engine::Ref<engine::ui::CanvasGroup> childCanvas;
    engine::Ref<HideSettingsButton> _settingsButton;
    bool isActivated = false;
    bool _holded = false;
    float _holdTime = 0;
    engine::Subscription _backdropClick;
};
