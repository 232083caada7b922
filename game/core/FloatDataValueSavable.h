#pragma once
// A stored float; a missing key reads as 0.0f.
#include <string>

#include "game/core/DataValueSavable.h"

class FloatDataValueSavable : public DataValueSavable<float> {
public:
    using DataValueSavable<float>::DataValueSavable;

    void Load() override;
    void Save() override;
};
