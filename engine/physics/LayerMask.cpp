#include "engine/physics/LayerMask.h"

#include <array>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// The layer table: the engine's built-in layers 0-5; the program names the rest.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        // An unknown name yields -1, which must not reach the shift. "Ground" and "Bridges" give
        // 512 | 1024 = 1536.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots such as 3 hold empty strings, so without this check an empty name would match
    // slot 3.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == layerName) return i;
    }
    return -1;
}

void LayerMask::NameLayer(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= 32) throw ArgumentOutOfRangeException("layer");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

}  // namespace engine
