#pragma once
// A GLES3 context with no window: EGL on Mesa's surfaceless platform (no X server needed)
// rendering into a multisampled framebuffer object. For tests, CI and `--screenshot`.
#include <memory>
#include <string>

namespace engine::gl {

class OffscreenContext {
public:
    // Null, with the reason logged, when no GLES3 context can be had.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, int samples = 4);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);
    // Binds the framebuffer to draw into (and makes the context current).
    void Bind();
    // Resolves the multisampled image and binds it for reading: call before glReadPixels
    // or Screenshot.
    void ResolveForRead();
    bool Screenshot(const std::string& path);

private:
    struct Impl;
    OffscreenContext();
    bool CreateTargets();
    void DestroyTargets();

    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine::gl
