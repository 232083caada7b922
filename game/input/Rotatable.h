#pragma once
// A bar that turns about a pivot under the finger, through at most a half-turn from where it
// rests, in one direction only. A drag turns it by the angle the pointer swept around the
// pivot, one degree at a time, and it stops at the last free step before anything in its
// obstacle layers.
#include "engine/scene/Transform.h"
#include "game/input/Interactable.h"

class Rotatable : public Interactable {
public:
    // The drag's turning direction differs from the previous drag's (the first drag counts as
    // a change). The rotation sound listens to this.
    engine::Event<Rotatable*> TurnDirectionChanged;

    engine::Vector3 InteractionAxisVector() const override;
    engine::Vector3 LocalAxisVector() const override;
    void OnFirstClick(const engine::Vector3& point) override;
    void OnDragged(const engine::Vector3& point) override;

    // Signed turn in degrees from the rest orientation about the axis (-180 to 180).
    float CurrentAngle() const;
    // The part of a proposed turn of `degrees` that keeps the bar within its half-turn.
    float Clamp(float degrees) const;
    // Whether the bar turned by `degrees` from where it is now would overlap an obstacle.
    bool CollidesAfterTurn(float degrees) const;

    // Set-up for code-built bars (tests), before Awake.
    void SetPivot(engine::Transform* pivot, bool isClockwise);

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Vector3 LookVector() const;
    float LookLength() const;
    engine::Vector3 ProjectAroundPivot(const engine::Vector3& point) const;
    void Turn(float degrees);

    engine::Ref<engine::Transform> _pivot;
    bool _isClockwise = false;
    engine::Vector3 _initialTargetVector{0.0f};
    engine::Vector3 _initialVector{0, 1, 0};
    int _lastSign = 0;
};
