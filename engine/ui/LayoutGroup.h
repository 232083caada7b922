#pragma once
// Base of the components that place their children: padding inside the rectangle and the
// alignment of the children's block. Children that are inactive or have no RectTransform
// take no part. A group places a child by anchoring it to the top left of the group and
// setting its size and position, once per layout pass, before the child's own subtree.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside self's rectangle.
    virtual void SetLayout(RectTransform& self) = 0;
    // The size that would hold every child (read by ContentSizeFitter).
    virtual Vector2 PreferredSize(const RectTransform& self) const = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    std::vector<RectTransform*> LayoutChildren(const RectTransform& self) const;
    // Puts child at x, y from the group's top-left corner (y grows downwards) with `size`.
    static void Place(RectTransform& child, float x, float yFromTop, const Vector2& size);
};

}  // namespace engine::ui
