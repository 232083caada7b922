#include "game/tube/LayersIds.h"

#include "engine/physics/LayerMask.h"

namespace Corvanta::Utils {
namespace {
// The game's layers get their names before any content or code looks one up by name.
[[maybe_unused]] const bool kLayersNamed = [] {
    using engine::LayerMask;
    LayerMask::NameLayer(LayersIds::Tubes, "Tubes");
    LayerMask::NameLayer(LayersIds::Obstacles, "Obstacles");
    LayerMask::NameLayer(LayersIds::Interactables, "Interactables");
    LayerMask::NameLayer(LayersIds::Ground, "Ground");
    LayerMask::NameLayer(LayersIds::Bridges, "Bridges");
    LayerMask::NameLayer(LayersIds::InteractablesZone, "InteractablesZone");
    return true;
}();
}  // namespace
}  // namespace Corvanta::Utils
