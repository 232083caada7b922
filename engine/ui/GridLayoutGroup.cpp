/*
 * Arranges children in a grid of equal cells and reports the size such a grid asks for. GridShape
 * turns the child count and the constraint into columns and rows. SetLayout uses that shape to
 * align the whole block and then place each child, while PreferredSize uses it to measure. For a
 * Flexible grid PreferredSize swaps in a nearly square shape, so its answer does not depend on the
 * current width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(GridLayoutGroup)

std::span<const EnumName> EnumNames(GridConstraint) {
    static const EnumName names[] = {{0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"}};
    return names;
}

void GridLayoutGroup::GridShape(const RectTransform& self, int count, int& columns, int& rows) const {
    // A count of zero or less is taken as 1, which keeps the division below valid.
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children in 3 fixed rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (count + fixed - 1) / fixed);
    } else {
        float room = self.size().x - static_cast<float>(padding.horizontal());
        float step = cellSize.x + spacing.x;
        // n cells have only n - 1 gaps, so one spacing is added to the room before dividing: a
        // room of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001
        // stops rounding from dropping a column that fits exactly. A step of zero or less gives
        // one column instead of a bad division.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((room + spacing.x + 0.001f) / step))) : 1;
    }
    // Never more columns than children, so the block is only as wide as its filled cells and
    // aligns by them. The lower limit of 1 keeps the next division valid when there are no
    // children.
    columns = std::max(1, std::min(columns, std::max(1, count)));
    rows = count == 0 ? 0 : (count + columns - 1) / columns;
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    auto children = LayoutChildren(self);
    int columns = 1, rows = 0;
    GridShape(self, static_cast<int>(children.size()), columns, rows);
    if (rows == 0) return;
    Vector2 block(static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                  static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    Vector2 room = self.size() - Vector2(padding.horizontal(), padding.vertical());
    // If the block is larger than the room the difference is negative, and the block overhangs the
    // padding by the same fraction.
    Vector2 offset = Vector2(padding.left, padding.top) + (room - block) * AlignmentFraction(childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, the child at index 5 goes to column 2, row 1.
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Place(*children[i], offset.x + static_cast<float>(col) * (cellSize.x + spacing.x),
              offset.y + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
    int count = static_cast<int>(LayoutChildren(self).size());
    int columns = 1, rows = 0;
    GridShape(self, count, columns, rows);
    // 5 children give ceil(2.24) = 3 columns, and then 2 rows.
    if (constraint == GridConstraint::Flexible && count > 0)
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Zero cells are handled apart, because n - 1 would otherwise subtract a gap.
    auto extent = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap; };
    if (constraint == GridConstraint::Flexible && count > 0) rows = (count + columns - 1) / columns;
    return {extent(columns, cellSize.x, spacing.x) + static_cast<float>(padding.horizontal()),
            extent(rows, cellSize.y, spacing.y) + static_cast<float>(padding.vertical())};
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

}  // namespace engine::ui
