/*
 * Compiles the stb implementations and decodes PNG or JPEG bytes into RGBA pixels, reporting
 * failures through the error string instead of throwing.
 */
#include "engine/render/StbImage.h"

#include <climits>
#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

DecodedImage DecodeImage(const std::uint8_t* data, std::size_t size) {
    DecodedImage out;
    if (!data || size == 0) {
        out.error = "empty data";
        return out;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (size > std::size_t(INT_MAX)) {
        out.error = "file too large";
        return out;
    }
    int w = 0, h = 0, n = 0;
    // Makes stb deliver the bottom row first, as DecodedImage promises. The setting stays on for
    // the calling thread.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 forces four channels whatever the file holds; n only receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        out.error = why ? why : "unknown image format";
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + std::size_t(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
