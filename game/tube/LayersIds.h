#pragma once
// Physics layers of the game's objects; 0 to 5 are the engine's own.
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
