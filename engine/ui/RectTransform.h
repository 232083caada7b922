#pragma once
// The rectangle of an interface element, placed in its parent's rectangle by anchors (a
// fraction of the parent for each corner), a pivot (the point of the rectangle that its
// position names), an anchored position (the pivot's offset from the anchor point) and a
// size delta (the size beyond what the anchors span). It lives next to the object's
// Transform: the Transform's local position is the pivot relative to the parent's pivot,
// in the parent's units, so tweens and animations that move or scale the Transform move
// the element. Under a root canvas, world space is screen pixels with the origin at the
// bottom left (the same screen the cameras use).
#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    // A new object with a RectTransform under parent (null: a root of the active scene).
    static RectTransform* Create(const std::string& name, Transform* parent = nullptr);
    static RectTransform* Create(const std::string& name, RectTransform* parent);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
    void SetAnchoredPosition(const Vector2& p);
    // Sets the size delta so that the rectangle is `size` with the current anchors.
    void SetSize(const Vector2& size);

    // The rectangle in its own space, relative to the pivot (x = -pivot.x * width).
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounds of the world corners: screen pixels, origin bottom left, under a root canvas.
    Rect screenRect() const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // A screen point in this rectangle's own space (relative to the pivot).
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRectTransform() const;
    // Places the rectangle in its parent's rectangle (the canvas calls it parent first).
    void ApplyLayout(const Rect& parentRect);
    // Makes this the root of a canvas of `size` units drawn at scaleFactor pixels per unit
    // with its centre at screenCenter.
    void ApplyAsCanvasRoot(const Vector2& size, float scaleFactor, const Vector2& screenCenter);

    void Reflect(FieldVisitor& v) override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Reapply() { ApplyLayout(parentRect_); }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Rect parentRect_;
    Vector2 reference_{0, 0};  // anchor point last applied, in the parent's pivot-relative space
};

}  // namespace engine::ui
