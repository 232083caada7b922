#pragma once
// A stored int; a missing key reads as 0.
#include <string>

#include "game/core/DataValueSavable.h"

class IntDataValueSavable : public DataValueSavable<int> {
public:
    using DataValueSavable<int>::DataValueSavable;

    void Load() override;
    void Save() override;
};
