#pragma once
// Writes what the current read framebuffer holds in the current viewport to a PNG.
#include <string>

namespace engine::gl {

// False, with the reason logged, when nothing can be read or the file cannot be written.
bool Screenshot(const std::string& path);
bool Screenshot(const std::string& path, int x, int y, int width, int height);

}  // namespace engine::gl
