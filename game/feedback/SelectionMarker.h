#pragma once
// Marks the selected tube: a soft halo in the tube's colour behind its head that breathes
// gently, so a player always sees which tube the joystick steers. Hidden while nothing is
// selected and once the selected tube has connected to its exit.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class TubeSelectionSystem;

class SelectionMarker : public engine::Component {
public:
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Set-up for code-built scenes (tests).
    void SetUp(TubeSelectionSystem* selection, engine::Renderer* halo);
    bool IsShown() const;

private:
    engine::Ref<TubeSelectionSystem> _tubeSelection;
    engine::Ref<engine::Renderer> _halo;
    float _pulseSeconds = 1.4f;  // one breath
    float _pulseScale = 0.12f;   // how much the halo grows at the top of a breath
    float _opacity = 0.45f;
    // How far behind the head (away from the camera) the halo lies, so the head covers its
    // middle and only a soft rim shows.
    float _depthBehind = 0.2f;
};
