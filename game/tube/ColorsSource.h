#pragma once
// The global table of tube body colours ("Resources/ColorSource").
#include <memory>

#include "game/tube/TubeColorsSource.h"

class ColorsSource : public TubeColorsSource {
public:
    static constexpr const char* Path = "Resources/ColorSource";
    // The shared asset, loaded on first use; null (after a logged error) when it cannot be.
    static std::shared_ptr<ColorsSource> Load();

protected:
    std::string SourcePath() const override { return Path; }
};
