#pragma once
// The colour of a tube. Which exit belongs to which tube is the level's pairing, not a
// colour comparison.
#include <span>
#include <string>

#include "engine/base/FieldVisitor.h"

enum class TubeColors { Red = 0, Blue = 1, Orange = 2, Green = 3, Violet = 4 };

// Names for content files ("Red") and messages.
inline std::span<const engine::EnumName> EnumNames(TubeColors) {
    static const engine::EnumName names[] = {
        {0, "Red"}, {1, "Blue"}, {2, "Orange"}, {3, "Green"}, {4, "Violet"},
    };
    return names;
}

// The enumeration name, or the number for a value outside the enumeration.
std::string ToString(TubeColors color);
