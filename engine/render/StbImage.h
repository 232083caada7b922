#pragma once
// The one place that compiles stb_image (and stb_truetype, used by Font): other targets
// include the stb headers without their implementation macros.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // bottom row first
    std::string error;               // empty on success
};

DecodedImage DecodeImage(const std::uint8_t* data, std::size_t size);

}  // namespace engine
