/*
 * Holds references to the three windows and switches them together, skipping those that are unset.
 * HideAll goes through each window's Enable, while SetActiveAllWindow switches the game objects
 * and leaves Enable alone.
 */
#include "game/ui/SceneUI.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LosingWindow.h"
#include "game/ui/VictoryWindow.h"

TUBULA_REGISTER_COMPONENT(SceneUI)

void SceneUI::Reflect(engine::FieldVisitor& v) {
    v.Field("gameWindow", gameWindow);
    v.Field("victoryWindow", victoryWindow);
    v.Field("losingWindow", losingWindow);
}

// The leading :: is needed because the accessors share the class names, and inside SceneUI the
// bare name finds the method. Call this before Start if the windows are to be hidden by it.
void SceneUI::Set(::GameWindow* game, ::VictoryWindow* victory, ::LosingWindow* losing) {
    gameWindow.Reset(game);
    victoryWindow.Reset(victory);
    losingWindow.Reset(losing);
}

void SceneUI::Start() { HideAll(); }

void SceneUI::HideAll() {
    if (auto* w = gameWindow.Get()) w->Enable(false);
    if (auto* w = victoryWindow.Get()) w->Enable(false);
    if (auto* w = losingWindow.Get()) w->Enable(false);
}

void SceneUI::SetActiveAllWindow(bool value) {
    if (auto* w = gameWindow.Get()) w->gameObject()->SetActive(value);
    if (auto* w = victoryWindow.Get()) w->gameObject()->SetActive(value);
    if (auto* w = losingWindow.Get()) w->gameObject()->SetActive(value);
}
