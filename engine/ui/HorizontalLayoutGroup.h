#pragma once
// Children side by side from left to right, `spacing` apart. Without control a child keeps
// its own size; with control and force-expand it gets an equal share of the room. Force
// expand without control spreads the spare room between the children's slots.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout(RectTransform& self) override;
    Vector2 PreferredSize(const RectTransform& self) const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
