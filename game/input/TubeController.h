#pragma once
// Drives the selected tube with the on-screen joystick: forwards the pointer notifications to
// the joystick, locks the selection while the joystick is dragged, and every frame turns the
// joystick's deflection into a displacement for the tube's input gate.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/input/ScreenClickableSystem.h"

class Tube;
class TubeSelectionSystem;
namespace engine::ui {
class Joystick;
}

class TubeController : public ScreenClickableSystem {
public:
    // The squared deflection must exceed this before the tube moves.
    static constexpr float InputThreshold = 0.05f;

    float Speed() const { return _speed; }
    // Values outside 1 to 10 are ignored.
    void SetSpeed(float speed);
    bool IsControlling() const;

    bool OnPointerDown(engine::ui::PointerEventData& e) override;
    bool OnDrag(engine::ui::PointerEventData& e) override;
    bool OnPointerUp(engine::ui::PointerEventData& e) override;
    bool OnClick(const engine::Vector2& screenPosition);

    // The frame's displacement for a joystick deflection `direction`: false (nothing to move)
    // while the squared deflection is within InputThreshold. Tools that drive tubes without a
    // joystick go through here too, so they steer exactly as a player does.
    static bool Displacement(const engine::Vector2& direction, float deltaTime, float speed, engine::Vector3& out);
    // Steers `tube` for one frame of `deltaTime` with the joystick at `direction`. A long
    // frame's displacement goes in pieces of at most MaxPiece, and stops at the piece that
    // brings the head against something new: the next physics step then finds the contact
    // where it began, as it would at a high frame rate, never with the head deep in a wall
    // or through it.
    static void Drive(Tube& tube, const engine::Vector2& direction, float deltaTime, float speed);
    static constexpr float MaxPiece = 0.05f;

    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Set-up for code-built scenes (tests, tools).
    void SetUp(TubeSelectionSystem* selection, engine::ui::Joystick* joystick);

private:
    engine::Ref<TubeSelectionSystem> _tubeSelection;
    engine::Ref<engine::ui::Joystick> _joystick;
    float _speed = 3.0f;
};
