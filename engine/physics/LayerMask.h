#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask (bit n = layer n), convertible to and from int as masks are
// plain integers in content. The engine names its built-in layers 0-5; a program names its
// own with NameLayer (the game in game/tube/LayersIds.cpp).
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
    // Gives a layer above the built-in ones its name; a second call renames it.
    static void NameLayer(int layer, std::string name);
    static constexpr int kFirstUserLayer = 6;
};

}  // namespace engine
