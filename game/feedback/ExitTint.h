#pragma once
// Colours an exit's renderer with the colour of the tube its level pairs the exit with, so
// a player sees at a glance where each tube goes. An exit no tube is paired with, or one
// outside a level, keeps the colour its content gives it.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "game/tube/TubeExit.h"

class ExitTint : public engine::Component {
public:
    // Runs once the whole level, with its tubes, has been built.
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

    // The paired tube's colour on the renderer's own material; false (nothing changed)
    // when no tube of the level is paired with the exit.
    bool Apply();

private:
    engine::Ref<TubeExit> _exit;
    engine::Ref<engine::Renderer> _renderer;
};
