/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and handle. Setters
 * and pointer input all pass through Set, which limits the value, moves the visuals and then
 * raises the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(Slider)

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse; with min 10 and max 0, a value of 2 has the normalized
    // value 0.8.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) {
        // The value can stay while a limit moves: 5 of 10 becomes 5 of 20, and the fill must
        // shrink from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * math::Clamp01(n)); }

void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // Only the horizontal anchors follow the value.
    if (auto* f = fillRect_.Get()) f->SetAnchors({0, f->anchorMin().y}, {n, f->anchorMax().y});
    if (auto* h = handleRect_.Get()) h->SetAnchors({n, h->anchorMin().y}, {n, h->anchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // The handle slides inside its parent's rectangle when there is a handle.
    RectTransform* area = handleRect_ ? handleRect_->parentRectTransform() : nullptr;
    if (!area) area = rectTransform();
    if (!area) return;
    Rect r = area->rect();
    if (r.width <= 0) return;
    Vector2 local = area->ScreenToLocalPoint(e.position);
    // In an area from -100 to 100, a press at 50 gives 0.75; presses beyond the ends are clamped
    // by SetNormalizedValue.
    SetNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("minValue", min_);
    v.Field("maxValue", max_);
    v.Field("wholeNumbers", wholeNumbers_);
    v.Field("value", value_);
    v.Field("fillRect", fillRect_);
    v.Field("handleRect", handleRect_);
}

}  // namespace engine::ui
