/*
 * Places children in one row and measures that row. SetLayout goes over them twice: first it
 * settles every size and adds up the total, then it walks x from left to right, since the spare
 * room must be known before the first child can be placed. PreferredSize adds up the children's
 * current sizes and ignores the control and expand flags.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(HorizontalLayoutGroup)

void HorizontalLayoutGroup::SetLayout(RectTransform& self) {
    auto children = LayoutChildren(self);
    if (children.empty()) return;
    const float n = static_cast<float>(children.size());
    Vector2 room = self.size() - Vector2(padding.horizontal(), padding.vertical());
    Vector2 align = AlignmentFraction(childAlignment);

    std::vector<Vector2> sizes;
    float total = spacing * (n - 1);
    for (auto* c : children) {
        Vector2 s = c->size();
        // The gaps come off before sharing: a room of 320 with three children and a spacing of 10
        // gives (320 - 20) / 3 = 100 each. Too small a room gives 0, not a negative width.
        if (childControlWidth && childForceExpandWidth) s.x = std::max(0.0f, (room.x - spacing * (n - 1)) / n);
        if (childControlHeight && childForceExpandHeight) s.y = std::max(0.0f, room.y);
        sizes.push_back(s);
        total += s.x;
    }
    // Zero when the children overfill the room; the row then starts at the left padding whatever
    // the alignment and runs over on the right.
    float spare = std::max(0.0f, room.x - total);
    // Spare room is used in one of two ways: 60 spare among three children widens each slot by 20
    // with force-expand, and otherwise shifts the whole row by its alignment.
    float slotExtra = childForceExpandWidth ? spare / n : 0;
    float x = static_cast<float>(padding.left) + (childForceExpandWidth ? 0 : spare * align.x);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2& s = sizes[i];
        float y = static_cast<float>(padding.top) + (room.y - s.y) * align.y;
        Place(*children[i], x + slotExtra * align.x, y, s);
        x += s.x + slotExtra + spacing;
    }
}

Vector2 HorizontalLayoutGroup::PreferredSize(const RectTransform& self) const {
    auto children = LayoutChildren(self);
    float width = 0, height = 0;
    for (auto* c : children) {
        width += c->size().x;
        height = std::max(height, c->size().y);
    }
    // size() is unsigned, so without the test an empty list would wrap round to a huge count of
    // gaps.
    if (!children.empty()) width += spacing * static_cast<float>(children.size() - 1);
    return {width + static_cast<float>(padding.horizontal()), height + static_cast<float>(padding.vertical())};
}

void HorizontalLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.Field("spacing", spacing);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine::ui
