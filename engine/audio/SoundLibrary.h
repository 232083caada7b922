#pragma once
// Clips by name from a folder of sound descriptions ("coin" -> <folder>/coin.json),
// synthesised on first use and kept. By default the folder is "sounds" in the asset
// database's content root. A missing or malformed description logs its ContentError once
// and yields no clip, so a content mistake costs a sound, never the game.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path folder() const;

    // nullptr when the sound cannot be made.
    AudioClipPtr Get(const std::string& name);

private:
    std::optional<std::filesystem::path> folder_;
    std::map<std::string, AudioClipPtr> clips_;  // by file path; failures kept as nullptr
};

}  // namespace engine
