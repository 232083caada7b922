/*
 * Follows one pointer from press to release and turns its offset from the background's centre into
 * a direction. OnPointerDown claims the pointer and moves the background under it, OnDrag works
 * out input_, and both OnPointerUp and OnDisable finish through Reset. Each change of input_ is
 * followed by PlaceHandle, so the handle shows the same vector that game code reads.
 */
#include "engine/ui/Joystick.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(Joystick)

RectTransform* Joystick::area() const {
    // Without a background the joystick's own rectangle sets the centre and radius, and a press
    // does not move it.
    if (auto* b = background_.Get()) return b;
    return GetComponent<RectTransform>();
}

void Joystick::Start() {
    // Only a background on another object is hidden; switching off the joystick's own object would
    // switch off the joystick with it.
    if (hideWhenReleased_ && background_ && background_->gameObject() != gameObject())
        background_->gameObject()->SetActive(false);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pressed_ && !Owns(e)) return;  // another finger steers
    pressed_ = true;
    pointerId_ = e.pointerId;
    RectTransform* bg = area();
    input_ = Vector2(0);
    if (bg && bg == background_.Get()) {
        // Float: the background's centre goes where the press is.
        if (auto* parent = bg->parentRectTransform()) {
            Vector2 local = parent->ScreenToLocalPoint(e.position);
            Vector3 p = bg->transform()->localPosition();
            // Only x and y follow the press; z is kept so that the depth stays the same.
            bg->transform()->SetLocalPosition({local.x, local.y, p.z});
        } else {
            Vector3 p = bg->transform()->position();
            bg->transform()->SetPosition({e.position.x, e.position.y, p.z});
        }
        if (bg->gameObject() != gameObject()) bg->gameObject()->SetActive(true);
    }
    PlaceHandle();
}

void Joystick::OnDrag(PointerEventData& e) {
    if (!Owns(e)) return;
    RectTransform* bg = area();
    if (!bg) return;
    // Set before the dead zone is applied, so a drag too short to deflect the stick still counts
    // as dragged.
    dragged_ = true;
    Vector2 centre(bg->transform()->TransformPoint({bg->rect().center().x, bg->rect().center().y, 0}));
    // Scaled to pixels to match e.position. A background 200 wide at scale 2 has a radius of 200;
    // with a handle range of 0.5, a pointer 50 pixels right of the centre gives (0.5, 0).
    float radiusPixels = bg->size().x * 0.5f * bg->transform()->lossyScale().x;
    float range = radiusPixels * handleRange_;
    if (range <= 0) return;
    Vector2 v = (e.position - centre) / range;
    float length = glm::length(v);
    // Values past the dead zone are not rescaled: with a dead zone of 0.2 the length goes from 0
    // straight to just above 0.2.
    if (length <= deadZone_ || length == 0)
        v = Vector2(0);
    else if (length > 1)
        v /= length;
    input_ = v;
    PlaceHandle();
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (!Owns(e)) return;
    Reset();
    if (hideWhenReleased_ && background_ && background_->gameObject() != gameObject())
        background_->gameObject()->SetActive(false);
}

void Joystick::Reset() {
    input_ = Vector2(0);
    pressed_ = false;
    dragged_ = false;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle_.Get();
    RectTransform* bg = area();
    if (!h || !bg) return;
    // The anchored position is in canvas units, so lossyScale is left out here: full deflection on
    // a background 200 wide with a range of 0.5 moves the handle by 50.
    h->SetAnchoredPosition(input_ * bg->size().x * 0.5f * handleRange_);
}

void Joystick::Reflect(FieldVisitor& v) {
    v.Field("HandleRange", handleRange_);
    v.Field("DeadZone", deadZone_);
    v.Field("background", background_);
    v.Field("handle", handle_);
    v.Field("hideWhenReleased", hideWhenReleased_);
}

}  // namespace engine::ui
