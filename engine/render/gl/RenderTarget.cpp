/*
 * Manages a multisampled framebuffer for drawing and a texture-backed one that receives the
 * resolved colour. Resize must succeed before anything is drawn; after drawing, Resolve copies the
 * samples into the texture for display. All GL names are zero whenever the target is not ready,
 * and rebuilding, failure and destruction share one release path.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::gl {

RenderTarget::~RenderTarget() { Release(); }

// The zero checks mean a target that was never sized makes no GL calls, so it can be destroyed
// without a context. Clearing ready_ forces the next Resize to rebuild, even at the same size.
void RenderTarget::Release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (texture_) glDeleteTextures(1, &texture_);
    drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = texture_ = 0;
    ready_ = false;
}

bool RenderTarget::Resize(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Asked every frame a picture is shown: an unchanged target asks the driver nothing.
    if (ready_ && width == width_ && height == height_ && samples == requestedSamples_) return true;
    Release();
    width_ = width;
    height_ = height;
    // Stores the request, not the clamped count: with a limit of 4 and a request of 8, comparing
    // against 4 would rebuild the target on every call.
    requestedSamples_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(samples, 0, int(maxSamples));

    // Draw and read bindings can differ, so both are saved. They are queried after Release because
    // deleting a bound framebuffer resets its binding to 0; an earlier query could bring back a
    // deleted name. The texture and renderbuffer bindings are not restored.
    GLint previousDraw = 0, previousRead = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);

    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Null data only allocates storage; the contents are undefined until the first Resolve.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    if (!ok) {
        LogError("RenderTarget: framebuffer of ", width_, "x", height_, " is incomplete");
        // Leaves the target not ready, so a later Resize with the same arguments tries again.
        Release();
        return false;
    }
    ready_ = true;
    return true;
}

// Copies colour only, and does nothing on a target that is not ready. Callers must rebind their
// own framebuffer afterwards.
void RenderTarget::Resolve() {
    if (!ready_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine::gl
