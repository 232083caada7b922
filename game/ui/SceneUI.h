#pragma once
// The scene's window holder: the game, victory and losing windows, hidden before the first
// frame.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class GameWindow;
class VictoryWindow;
class LosingWindow;

class SceneUI : public engine::Component {
public:
    ::GameWindow* GameWindow() const { return gameWindow.Get(); }
    ::VictoryWindow* VictoryWindow() const { return victoryWindow.Get(); }
    ::LosingWindow* LosingWindow() const { return losingWindow.Get(); }

    // Set-up for code-built scenes (content sets the fields).
    void Set(::GameWindow* game, ::VictoryWindow* victory, ::LosingWindow* losing);

    void HideAll();
    // Switches the three windows' objects on or off (to see the level without interface).
    void SetActiveAllWindow(bool value);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<::GameWindow> gameWindow;
    engine::Ref<::VictoryWindow> victoryWindow;
    engine::Ref<::LosingWindow> losingWindow;
};
