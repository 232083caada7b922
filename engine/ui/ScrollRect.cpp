/*
 * Converts between the content's place and a normalized scroll position, and slides the content
 * under a drag. Extents measures content and viewport in the viewport's space, and both the
 * position getter and setter refresh the canvas layout before calling it. Movement goes through
 * MoveContent, which writes the Transform and raises onValueChanged. OnDrag works from the pointer
 * and content positions saved by OnBeginDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(ScrollRect)

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::RefreshLayout() {
    Canvas* root = nullptr;
    for (GameObject* go = gameObject(); go; go = go->parentObject())
        if (auto* c = go->GetComponent<Canvas>()) root = c;
    if (root) root->UpdateLayout();
}

bool ScrollRect::Extents(float& viewMin, float& viewWidth, float& contentMin, float& contentWidth) {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return false;
    Rect vr = view->rect();
    viewMin = vr.xMin();
    viewWidth = vr.width;
    auto corners = content->GetWorldCorners();
    float lo = view->transform()->InverseTransformPoint(corners[0]).x;
    float hi = view->transform()->InverseTransformPoint(corners[2]).x;
    // A mirrored content swaps its left and right corners, hence the minimum and the absolute
    // width.
    contentMin = std::min(lo, hi);
    contentWidth = std::abs(hi - lo);
    return true;
}

float ScrollRect::horizontalNormalizedPosition() {
    RefreshLayout();
    float viewMin, viewWidth, contentMin, contentWidth;
    if (!Extents(viewMin, viewWidth, contentMin, contentWidth)) return 0;
    // Content that fits has no scroll range to divide by, so the answer is 0 or 1.
    if (contentWidth <= viewWidth) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentWidth - viewWidth);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    RefreshLayout();
    float viewMin, viewWidth, contentMin, contentWidth;
    if (!Extents(viewMin, viewWidth, contentMin, contentWidth)) return;
    // With a viewport 400 wide starting at -200 and content 1000 wide, n = 0.25 puts the content's
    // left edge at -350.
    float wanted = viewMin - n * (contentWidth - viewWidth);
    MoveContent(wanted - contentMin);
}

void ScrollRect::MoveContent(float dx) {
    // No movement raises no event.
    if (dx == 0) return;
    // Content is a direct child of the viewport, so viewport units are its local units.
    Transform* t = content_->transform();
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x + dx, p.y, p.z});
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!horizontal_ || !content_ || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From the press, so the content follows the finger exactly, threshold included.
    dragStartPointer_ = viewport()->ScreenToLocalPoint(e.pressPosition).x;
    dragStartContent_ = content_->transform()->localPosition().x;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content_) return;
    float viewMin, viewWidth, contentMin, contentWidth;
    if (!Extents(viewMin, viewWidth, contentMin, contentWidth)) return;
    // Measured from the start of the drag, not added up per event, so a finger that overshot an
    // edge must come back before the content moves again.
    float target = dragStartContent_ + viewport()->ScreenToLocalPoint(e.position).x - dragStartPointer_;
    float current = content_->transform()->localPosition().x;
    // Keep the content's edges outside the viewport's.
    float offsetMin = contentMin - current;  // content left edge relative to its position
    // For the same 400 and 1000 widths the content's left edge may range from -800 to -200.
    // Content narrower than the viewport gets equal limits and stays at the left edge.
    float lowest = viewMin + std::min(0.0f, viewWidth - contentWidth) - offsetMin;
    float highest = viewMin - offsetMin;
    MoveContent(std::clamp(target, std::min(lowest, highest), highest) - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("horizontal", horizontal_);
}

}  // namespace engine::ui
