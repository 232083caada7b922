#pragma once
// Where content sits inside a rectangle, for text and layout groups.
#include <span>

#include "engine/base/Math.h"
#include "engine/base/FieldVisitor.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom.
inline Vector2 AlignmentFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

inline std::span<const EnumName> EnumNames(TextAnchor) {
    static const EnumName names[] = {{0, "UpperLeft"},  {1, "UpperCenter"},  {2, "UpperRight"},
                                     {3, "MiddleLeft"}, {4, "MiddleCenter"}, {5, "MiddleRight"},
                                     {6, "LowerLeft"},  {7, "LowerCenter"},  {8, "LowerRight"}};
    return names;
}

}  // namespace engine::ui
