#pragma once
// A horizontal scroll view: `content` (a direct child of `viewport`, the scroll rect's own
// rectangle when none is set) slides sideways under drags, kept inside the viewport's
// edges. horizontalNormalizedPosition is 0 with the content's left edge at the viewport's
// left and 1 with its right edge at the viewport's right. Give the viewport a RectMask2D
// to hide what lies outside it.
//
// Paging: with a page count above 1 a released drag settles on a page with an eased glide:
// the neighbour in the swipe's direction once the finger travelled `swipeThreshold` of the
// viewport's width, else the nearest page; onPageSnapped names it. ScrollTo glides the same
// way from code; a new drag stops a glide where it is.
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

    Event<int> onPageSnapped;
    int pageCount() const { return pageCount_; }
    void SetPageCount(int count) { pageCount_ = count < 1 ? 1 : count; }
    float swipeThreshold() const { return swipeThreshold_; }
    void SetSwipeThreshold(float fraction) { swipeThreshold_ = fraction; }
    float snapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
    // Glides to `normalized` over `duration` seconds of game time, easing out (cubic); at
    // once when the duration is 0 or less.
    void ScrollTo(float normalized, float duration);
    bool isGliding() const { return gliding_; }
    // The page the position is nearest to (0 with a single page).
    int NearestPage();

    void Update() override;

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
    int pageCount_ = 1;
    float swipeThreshold_ = 0.12f;
    float snapDuration_ = 0.3f;
    int dragStartPage_ = 0;
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0, glideDuration_ = 0;
    float dragStartPointer_ = 0;
    float dragStartContent_ = 0;
};

}  // namespace engine::ui
