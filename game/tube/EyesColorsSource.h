#pragma once
// The global table of eye colours ("Resources/EyesColorSource").
#include <memory>

#include "game/tube/TubeColorsSource.h"

class EyesColorsSource : public TubeColorsSource {
public:
    static constexpr const char* Path = "Resources/EyesColorSource";
    static std::shared_ptr<EyesColorsSource> Load();

protected:
    std::string SourcePath() const override { return Path; }
};
