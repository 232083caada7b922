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
    // A level is built whole before any of it wakes, and the level wakes first, so the
    // pairing is known here: the ring has its colour on the first frame it is drawn, even
    // when the level was made in the middle of a frame.
    void Awake() override;
    // Again, for an exit made into a level after the level woke.
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

    // The paired tube's colour on the renderer's own material; false (nothing changed)
    // when no tube of the level is paired with the exit.
    bool Apply();

private:
    engine::Ref<TubeExit> _exit;
    engine::Ref<engine::Renderer> _renderer;
    bool _applied = false;
};
