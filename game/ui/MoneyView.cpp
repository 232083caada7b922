/*
 * Displays the balance: Awake reads it once, and while enabled each change event replaces the
 * shown number and punches the icon.
 */
#include "game/ui/MoneyView.h"

#include <string>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyHandler.h"
#include "game/ui/Punch.h"

TUBULA_REGISTER_COMPONENT(MoneyView)

void MoneyView::Reflect(engine::FieldVisitor& v) {
    v.Field("viewMoneyText", viewMoneyText);
    v.Field("coinIcon", coinIcon);
}

void MoneyView::Awake() {
    _currentMoneyView = MoneyHandler::Balance();
    Show();
}

void MoneyView::OnEnable() {
    _changed = MoneyHandler::OnValueChanged().Add([this](int value) { RefreshMoneyView(value); });
}

void MoneyView::OnDisable() { _changed.Reset(); }

// The value is the new total, not a difference, so it replaces the number. The running punch is
// handed back to Punch::Restart, so rapid changes restart the swell instead of stacking.
void MoneyView::RefreshMoneyView(int value) {
    _currentMoneyView = value;
    _addCoinSequence = Punch::Restart(_addCoinSequence, coinIcon.Get());
    Show();
}

void MoneyView::Show() {
    if (engine::ui::Text* text = viewMoneyText.Get()) text->SetText(std::to_string(_currentMoneyView));
}
