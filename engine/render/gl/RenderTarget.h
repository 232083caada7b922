#pragma once
// A picture a camera draws into instead of the screen: a multisampled colour and depth
// framebuffer, resolved into a plain texture that the 2D canvas can show. Needs a current
// GLES3 / WebGL2 context for everything but the accessors.
//
//     target.Resize(w, h);  renderer.RenderTo(target, world, camera);  canvas: target.texture()
#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers at width x height pixels (at least 1 x 1) when the size
    // changes; false, with the reason logged, when the driver refuses the framebuffer.
    bool Resize(int width, int height, int samples = 4);
    bool ready() const { return ready_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The framebuffer to draw into.
    GLuint framebuffer() const { return drawFbo_; }
    // Copies what was drawn into texture(); leaves the draw and read bindings changed.
    void Resolve();
    // The resolved picture, origin at the bottom left (0 before the first Resize).
    GLuint texture() const { return texture_; }

private:
    void Release();

    bool ready_ = false;
    int width_ = 0, height_ = 0, samples_ = 0;
    int requestedSamples_ = -1;  // as asked, before the driver's limit
    GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, texture_ = 0;
};

}  // namespace engine::gl
