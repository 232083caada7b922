#pragma once
// The one table of how each stored key merges when two copies of the game save over each
// other, and which writes reach the disk in the frame they happen (purchases and the coins
// they cost). docs/reliability.md gives the same table for players' support. Installed into
// PlayerPrefs when the program starts.
#include "engine/data/PrefMergeRules.h"

class SaveMergeRules {
public:
    static engine::PrefMergeRules Table();
};
