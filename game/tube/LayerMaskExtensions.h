#pragma once
// The layer-in-mask test used by the collision and bridge code.
#include "engine/physics/LayerMask.h"

namespace Corvanta::Utils {

struct LayerMaskExtensions {
    // True when the layer's bit (layer taken modulo 32) is set in the mask.
    static constexpr bool Contains(engine::LayerMask mask, int layer) {
        const int m = mask.value;
        return m == (m | static_cast<int>(1u << (layer & 31)));
    }
};

}  // namespace Corvanta::Utils
