#pragma once
// How alike two level layouts are, from 0 (nothing in common) to 1 (the same layout), taken at
// the best of the board's four shape-keeping symmetries, so a mirror image or a level turned
// upside down scores as its original does.
//
// Three parts, each the share of one layout's things that the other has within reach, both
// ways: wall cells (a wall within one cell counts, so a wall moved one cell over is the same
// wall), tube starts and exits (same heading, within two cells; colours do not count: recoloured
// tubes are the same puzzle), and mechanics (same kind within two cells). The parts weigh 0.5,
// 0.35 and 0.15; a part neither layout has drops out and the rest are scaled up. Coins are left
// out: they change what a level pays, not the puzzle.
#include "apps/tools/LevelLayout.h"

class LayoutSimilarity {
public:
    // At or above this two levels are near-copies. In the earlier 45-level catalogue the levels
    // a player tells apart scored 0.45 to 0.79 against each other, while repeats, mirror images
    // and copies with one change (a wall widened or moved, a coin added) scored 0.8 to 1; see
    // docs/levels.md.
    static constexpr double NearCopy = 0.8;

    // The score at the best symmetry.
    static double Score(const LevelLayout& a, const LevelLayout& b);
    // The score with both as they stand.
    static double Aligned(const LevelLayout& a, const LevelLayout& b);
};
