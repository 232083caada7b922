#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask (bit n = layer n), convertible to and from int as the
// game's masks are plain integers in content: 1024 is the Bridges layer alone.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // The layer-in-mask test.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // Layer number of a name, or -1.
    static int NameToLayer(std::string_view layerName);
    // Name of a layer number, or "" when it has none.
    static std::string LayerToName(int layer);
};

}  // namespace engine
