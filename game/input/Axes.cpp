/*
 * Pairs each axis value with its name.
 */
#include "game/input/Axes.h"

std::span<const engine::EnumName> EnumNames(Axes) {
    // Static, because the returned span does not own the array.
    static const engine::EnumName names[] = {{int(Axes::X), "X"}, {int(Axes::Y), "Y"}, {int(Axes::Z), "Z"}};
    return names;
}
