#pragma once
// Makes candidate level layouts from a seed. Each candidate is drawn in one orientation (tubes
// at the bottom heading up, exits at the top) from a few pieces a level is built of: walls
// across the board with gaps (switchbacks when they alternate), wall stubs, lane dividers, a
// river with bridges over it and one tube running along it, a door closed by a block, a gap
// closed by a turning bar, and coins along the tubes' shortest ways; then it is turned by one of
// the board's symmetries. Nothing here knows the game: whether a candidate is solvable, and how
// hard it is, the caller decides (level-generate plays it). The same seed and options give the
// same candidates on every platform (the random numbers are the generator's own).
#include <cstdint>
#include <string>

#include "apps/tools/LevelLayout.h"

class LevelGenerator {
public:
    struct Options {
        std::uint64_t seed = 1;
        int tubes = 1;  // 1 to 4
        bool walls = true;
        bool coins = true;
        bool bridges = false;  // needs two tubes or more
        bool blocks = false;
        bool bars = false;
        bool longTubes = false;  // switchbacks: the way to the exit winds across the board
        bool orders = false;  // exits down in the board, in the other tubes' ways
    };

    explicit LevelGenerator(const Options& options);

    // The next candidate; it compiles (tubes have room ahead, every exit can be walked to),
    // which is all the generator promises.
    LevelLayout Next();
    // How many candidates were drawn and thrown away before Next returned one (walls cutting an
    // exit off, a tube facing a wall).
    int Discarded() const { return _discarded; }

private:
    std::uint64_t Random();
    int Between(int low, int high);  // inclusive
    bool Chance(double p);

    bool Draw(LevelLayout& layout);
    void OpenDoor(LevelLayout& layout, int row, int gapStart, int gapEnd);
    bool Sound(const LevelLayout& layout) const;

    Options _options;
    std::uint64_t _state;
    int _discarded = 0;
};
