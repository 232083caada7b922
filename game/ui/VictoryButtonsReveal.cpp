/*
 * Connects two of the window's events to its button methods: being shown calls ShowRewardButton,
 * which also starts the wait for continue, and a granted reward calls ShowNextButton, which clears
 * the other buttons first.
 */
#include "game/ui/VictoryButtonsReveal.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/VictoryWindow.h"

TUBULA_REGISTER_COMPONENT(VictoryButtonsReveal)

void VictoryButtonsReveal::Reflect(engine::FieldVisitor& v) { v.Field("_window", _window); }

void VictoryButtonsReveal::Awake() {
    VictoryWindow* window = _window.Get();
    if (!window) return;
    _shown = window->OnEnableAll.Add([this](bool shown) {
        if (VictoryWindow* w = _window.Get(); w && shown) w->ShowRewardButton();
    });
    _rewarded = window->Rewarded.Add([this] {
        if (VictoryWindow* w = _window.Get()) w->ShowNextButton();
    });
}

void VictoryButtonsReveal::OnDestroy() {
    _shown.Reset();
    _rewarded.Reset();
}
