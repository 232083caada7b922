/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the object's Transform in step
 * with it. The Transform's local position is the only store of the placement: it equals
 * reference_, the anchor point last applied, plus the anchored position. ApplyLayout records the
 * parent's rectangle and shifts the Transform when the anchor point moves; sizes and later anchor
 * or pivot changes are worked out from that record, so they are only as current as the last
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/anim/AnimatedPropertyRegistry.h"

namespace engine::ui {

namespace {
// Animator clips' "anchoredPosition" and "sizeDelta" set the object's rect transform.
bool ApplyAnchoredPosition(GameObject& go, const Vector4& v) {
    auto* rt = go.GetComponent<RectTransform>();
    // Only x and y of the animated vector are used; false tells the caller that the object has no
    // RectTransform.
    if (rt) rt->SetAnchoredPosition(Vector2(v));
    return rt != nullptr;
}
bool ApplySizeDelta(GameObject& go, const Vector4& v) {
    auto* rt = go.GetComponent<RectTransform>();
    if (rt) rt->SetSizeDelta(Vector2(v));
    return rt != nullptr;
}
bool ReadAnchoredPosition(GameObject& go, Vector4& v) {
    auto* rt = go.GetComponent<RectTransform>();
    if (rt) v = Vector4(rt->anchoredPosition(), 0, 0);
    return rt != nullptr;
}
bool ReadSizeDelta(GameObject& go, Vector4& v) {
    auto* rt = go.GetComponent<RectTransform>();
    if (rt) v = Vector4(rt->sizeDelta(), 0, 0);
    return rt != nullptr;
}
// These entries are built during static initialisation, handing the registry the functions that
// write and read each property.
const anim::AnimatedPropertyRegistry::Entry anchoredProperty(anim::AnimatedProperty::AnchoredPosition,
                                                             &ApplyAnchoredPosition, &ReadAnchoredPosition);
const anim::AnimatedPropertyRegistry::Entry sizeProperty(anim::AnimatedProperty::SizeDelta, &ApplySizeDelta,
                                                         &ReadSizeDelta);
}  // namespace

TUBULA_REGISTER_COMPONENT(RectTransform)

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}
RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
    return Create(name, parent ? parent->transform() : nullptr);
}

Vector2 RectTransform::anchoredPosition() const {
    // Derived from the Transform on each call, so a tween that moves the Transform changes the
    // anchored position too.
    Vector3 p = transform()->localPosition();
    return Vector2(p.x, p.y) - reference_;
}

void RectTransform::SetAnchoredPosition(const Vector2& a) {
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({reference_.x + a.x, reference_.y + a.y, p.z});
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    // Lays out again in the remembered parent rectangle, which moves the Transform but leaves the
    // anchored position as it was.
    Reapply();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Reapply();
}
void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    Reapply();
}

// The inverse of size(): with a parent 200 wide and anchors 0 to 1, asking for 150 stores a delta
// of -50. The delta is stored rather than the size, so the rectangle still stretches when the
// parent's size changes.
void RectTransform::SetSize(const Vector2& s) { sizeDelta_ = s - (anchorMax_ - anchorMin_) * parentRect_.size(); }

Vector2 RectTransform::size() const {
    // A delta more negative than the anchored span would give a negative size, so it stops at
    // zero.
    return glm::max(Vector2(0), (anchorMax_ - anchorMin_) * parentRect_.size() + sizeDelta_);
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    Vector2 lo(c[0]), hi(c[0]);
    // Rotation or a negative scale can put any corner at an extreme, so all of them are compared.
    for (const auto& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPoint) const {
    return Vector2(transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Rect r = rect();
    // Contains counts the edges as inside, so without this check an empty rectangle would still
    // accept the point at its pivot.
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(ScreenToLocalPoint(screenPoint));
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 lo = parentRect.min() + anchorMin_ * parentRect.size();
    Vector2 hi = parentRect.min() + anchorMax_ * parentRect.size();
    // The pivot picks a point between the two anchors. In a parent spanning x -100 to 100, anchors
    // 0 and 1 with pivot 0.5 give 0; both anchors at 1 give 100 for any pivot.
    return lo + (hi - lo) * pivot_;
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    // Stored before the early return because the parent can change size without moving the anchor
    // point, and size() needs the new one.
    parentRect_ = parentRect;
    Vector2 ref = AnchorReference(parentRect);
    if (ref == reference_) return;
    // Keep the anchored position: move the Transform by as much as the anchor point moved.
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + ref.x - reference_.x, p.y + ref.y - reference_.y, p.z});
    reference_ = ref;
}

void RectTransform::ApplyAsCanvasRoot(const Vector2& canvasSize, float scaleFactor, const Vector2& screenCenter) {
    // With equal anchors and an empty parent rectangle, size() is exactly the canvas size. A 1920
    // by 1080 canvas at scale 0.5 centred on (480, 270) spans 0 to 960 and 0 to 540.
    anchorMin_ = anchorMax_ = Vector2(0);
    pivot_ = Vector2(0.5f);
    parentRect_ = {};
    reference_ = Vector2(0);
    sizeDelta_ = canvasSize;
    Transform* t = transform();
    Vector3 wanted(screenCenter.x, screenCenter.y, 0);
    if (t->localPosition() != wanted) t->SetLocalPosition(wanted);
    Vector3 scale(scaleFactor, scaleFactor, scaleFactor);
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->localRotation() != math::Identity) t->SetLocalRotation(math::Identity);
}

void RectTransform::Reflect(FieldVisitor& v) {
    Vector2 anchored = anchoredPosition();
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("anchoredPosition", anchored);
    // Anchors and pivot were written without a layout, so the offset is still measured from the
    // old reference_; the next ApplyLayout shifts the Transform to the new anchor point.
    if (anchored != anchoredPosition()) SetAnchoredPosition(anchored);
}

}  // namespace engine::ui
