#pragma once
// Children in equal cells, filled row by row from the upper left. The column count comes
// from the constraint: as many as fit the width (Flexible), a fixed column count, or a
// fixed row count. The whole block is aligned inside the padding by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in self's rectangle.
    void GridShape(const RectTransform& self, int count, int& columns, int& rows) const;
    void SetLayout(RectTransform& self) override;
    Vector2 PreferredSize(const RectTransform& self) const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
