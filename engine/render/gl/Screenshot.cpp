/*
 * Reads RGBA pixels from the bound read framebuffer, makes them opaque and writes them as a PNG.
 * The short overload passes on the current viewport as the rectangle. A multisampled framebuffer
 * has to be resolved beforehand, since GL refuses to read one.
 */
#include "engine/render/gl/Screenshot.h"

#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/base/Log.h"
#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

bool Screenshot(const std::string& path) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    return Screenshot(path, vp[0], vp[1], vp[2], vp[3]);
}

bool Screenshot(const std::string& path, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        LogError("Screenshot: nothing to read (", width, "x", height, ")");
        return false;
    }
    // Converting width first makes the whole product size_t: 40000 x 40000 x 4 is 6.4 billion,
    // beyond a 32-bit int.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        LogError("Screenshot: reading pixels failed (GL error ", e, ")");
        return false;
    }
    // A screenshot shows the screen: no see-through pixels.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows start at the bottom; PNG rows at the top.
    stbi_flip_vertically_on_write(1);
    // The last argument is the row stride in bytes, 4 per pixel with no padding, matching how the
    // rows were packed.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        LogError("Screenshot: cannot write '", path, "'");
        return false;
    }
    return true;
}

}  // namespace engine::gl
