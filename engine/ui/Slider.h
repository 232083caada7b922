#pragma once
// A horizontal slider: `value` between minValue and maxValue (whole numbers only when
// wholeNumbers), set by pressing or dragging along the slider's rectangle, with
// onValueChanged raised on every change. The fill rectangle's right anchor and the handle's
// anchors follow the normalized value.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override { UpdateVisuals(); }
    void Reflect(FieldVisitor& v) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace engine::ui
