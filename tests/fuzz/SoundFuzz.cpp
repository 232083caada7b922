// Sound descriptions: every bad one is a ContentError, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/ClipSynth.h"
#include "engine/data/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::ClipSynth::FromText(text, "sounds/fuzz.json");
    } catch (const engine::ContentError&) {
        // Refused with a message: what bad content is meant to get.
    }
    return 0;
}
