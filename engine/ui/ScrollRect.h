#pragma once
// A horizontal scroll view: `content` (a direct child of `viewport`, the scroll rect's own
// rectangle when none is set) slides sideways under drags, kept inside the viewport's
// edges. horizontalNormalizedPosition is 0 with the content's left edge at the viewport's
// left and 1 with its right edge at the viewport's right. Give the viewport a RectMask2D
// to hide what lies outside it.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_.Reset(c); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_.Reset(v); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }

    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float n);
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), 0}; }
    void SetNormalizedPosition(const Vector2& n) { SetHorizontalNormalizedPosition(n.x); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

private:
    // Content and viewport extents along x in the viewport's space; false when unset.
    bool Extents(float& viewMin, float& viewWidth, float& contentMin, float& contentWidth);
    void RefreshLayout();
    void MoveContent(float dx);
    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true;
    bool dragging_ = false;
    float dragStartPointer_ = 0;
    float dragStartContent_ = 0;
};

}  // namespace engine::ui
