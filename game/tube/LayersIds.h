#pragma once
// Physics layers of the game's objects; 0 to 5 are the engine's own. The one table of the
// game's layer numbers: masks are built from these (1 << LayersIds::Ground), never from bare
// numbers, and LayersIds.cpp gives each its name.
namespace Corvanta::Utils {

struct LayersIds {
    static constexpr int Tubes = 6;
    static constexpr int Obstacles = 7;
    static constexpr int Interactables = 8;
    static constexpr int Ground = 9;
    static constexpr int Bridges = 10;
    static constexpr int InteractablesZone = 11;
};

}  // namespace Corvanta::Utils
