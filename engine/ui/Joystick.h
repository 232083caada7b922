#pragma once
// The floating on-screen joystick. A press places its background where the pointer went
// down and shows it; drags deflect the handle; a release hides it again. Direction is the
// deflection, each component in [-1, 1] and length at most 1: the pointer's offset from the
// background's centre divided by the handle range (HandleRange times the background's
// radius), clamped to length 1, and zero below DeadZone or when released. IsDragged is true
// from the first drag of a press until its release. The stick belongs to the pointer that
// pressed it: other fingers' presses, drags and releases leave it alone, and a drag with no
// press held (the press went to something else) deflects nothing. Game code may forward
// pointer events to it (OnPointerDown / OnDrag / OnPointerUp) or let the event system
// deliver them.
#include "engine/base/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool IsDragged() const { return dragged_; }
    // Whether a pointer holds the stick (pressed and not yet released).
    bool IsPressed() const { return pressed_; }

    float HandleRange() const { return handleRange_; }
    void SetHandleRange(float r) { handleRange_ = r > 0 ? r : handleRange_; }
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float d) { deadZone_ = math::Clamp01(d); }

    RectTransform* background() const { return background_.Get(); }
    void SetBackground(RectTransform* b) { background_.Reset(b); }
    RectTransform* handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* h) { handle_.Reset(h); }
    // Hides the background while released (the floating behaviour); on by default.
    bool hideWhenReleased() const { return hideWhenReleased_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Start() override;
    void OnDisable() override { Reset(); }
    void Reflect(FieldVisitor& v) override;

private:
    RectTransform* area() const;
    void Reset();
    void PlaceHandle();
    bool Owns(const PointerEventData& e) const { return pressed_ && e.pointerId == pointerId_; }
    Vector2 input_{0, 0};
    bool pressed_ = false;
    int pointerId_ = 0;
    bool dragged_ = false;
    float handleRange_ = 1;
    float deadZone_ = 0;
    bool hideWhenReleased_ = true;
    Ref<RectTransform> background_, handle_;
};

}  // namespace engine::ui
