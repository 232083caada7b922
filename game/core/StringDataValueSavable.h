#pragma once
// A stored string; a missing key reads as empty text.
#include <string>

#include "game/core/DataValueSavable.h"

class StringDataValueSavable : public DataValueSavable<std::string> {
public:
    using DataValueSavable<std::string>::DataValueSavable;

    void Load() override;
    void Save() override;
};
