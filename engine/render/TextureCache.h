#pragma once
// Textures named by their path inside the content folder ("textures/stripes.png"), each
// file loaded once and shared while anything holds it. A missing or corrupt file gives
// Texture2D's logged error and magenta checker, never a crash.
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // Resolved against the current AssetDatabase's content folder; null for an empty path.
    static TexturePtr Get(const std::string& contentPath);
};

}  // namespace engine
