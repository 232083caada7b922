/*
 * Holds what the layout components have in common: LayoutChildren picks the children that take
 * part, and Place turns top-down coordinates into an anchored position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectOffset::Reflect(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren(const RectTransform& self) const {
    std::vector<RectTransform*> out;
    // Direct children only, in their stored order, which becomes the layout order.
    for (const auto& child : self.gameObject()->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float yFromTop, const Vector2& size) {
    // With both anchors on one point, the size delta is the size itself.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 pivot = child.pivot();
    // For x 10, y 20, size 100 by 50 and a centred pivot this gives (60, -45).
    child.SetAnchoredPosition({x + pivot.x * size.x, -(yFromTop + (1 - pivot.y) * size.y)});
}

}  // namespace engine::ui
