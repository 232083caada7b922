/*
 * Searches EnumNames by number, so Blue gives "Blue" and 9 gives "9".
 */
#include "game/tube/TubeColors.h"

std::string ToString(TubeColors color) {
    for (const auto& n : EnumNames(color))
        if (n.value == static_cast<int>(color)) return n.name;
    return std::to_string(static_cast<int>(color));
}
