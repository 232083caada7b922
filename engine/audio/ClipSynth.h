#pragma once
// Makes clips from small JSON descriptions, so the game ships no binary sound files:
//
//   { "duration": 0.15, "volume": 0.4,
//     "envelope": { "attack": 0.005, "decay": 0.04, "sustain": 0.5, "release": 0.06 },
//     "layers": [ { "type": "tone",  "wave": "sine", "frequency": 660 },
//                 { "type": "sweep", "wave": "triangle", "from": 440, "to": 880, "volume": 0.5 },
//                 { "type": "noise", "lowpass": 2000, "volume": 0.1, "start": 0.02 } ] }
//
// Layers are summed (a chord is several tones); each may have its own volume, start,
// duration and envelope (else the sound's). Sweeps glide evenly in pitch. Unknown or
// malformed fields throw ContentError naming the source and the field
// ("sounds/coin.json: layers[1].frequency: must be a number, got "high"").
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
public:
    static constexpr double kMaxDuration = 10.0;
    // Each layer is rendered over the whole clip, so the count bounds the work.
    static constexpr std::size_t kMaxLayers = 32;

    // source names the description in messages; the clip is named after its stem
    // ("sounds/coin.json" -> "coin").
    static AudioClipPtr FromJson(const nlohmann::json& description, const std::string& source);
    static AudioClipPtr FromText(std::string_view text, const std::string& source);
    // source defaults to the file's path.
    static AudioClipPtr Load(const std::filesystem::path& file, const std::string& source = {});
};

}  // namespace engine
