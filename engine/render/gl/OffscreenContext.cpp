/*
 * Opens an EGL display, makes a GLES3 context current without a surface, and draws into
 * framebuffer objects it owns. Rendering goes to a multisampled colour and depth pair; reading
 * goes through a second, single-sampled framebuffer that ResolveForRead fills by blitting. The
 * usual order is Create, draw, then Screenshot or ResolveForRead, with Bind restoring the drawing
 * state. Resize replaces the buffers and keeps the context and sample count.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/Screenshot.h"

namespace engine::gl {

// Keeps the EGL and GL handle types out of the header. The "no display" and "no context" values
// tell the destructor which steps of Create were reached.
struct OffscreenContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint drawFbo = 0, colorRb = 0, depthRb = 0;
    GLuint resolveFbo = 0, resolveRb = 0;
};

OffscreenContext::OffscreenContext() : impl_(std::make_unique<Impl>()) {}

namespace {
EGLDisplay OpenDisplay() {
    // Mesa's surfaceless platform needs no display server; plain EGL is the fallback.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d = EGL_NO_DISPLAY;
    // The extension function is looked up at run time, and a null result simply leaves d unset for
    // the fallback below.
    if (getPlatformDisplay) d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return d;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, int samples) {
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    Impl& im = *ctx->impl_;
    im.display = OpenDisplay();
    EGLint major = 0, minor = 0;
    if (im.display == EGL_NO_DISPLAY || !eglInitialize(im.display, &major, &minor)) {
        LogError("OffscreenContext: no EGL display (EGL error 0x", std::hex, eglGetError(), ")");
        return nullptr;
    }
    // eglCreateContext makes a context for whichever API is bound on this thread, so this comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    // Windows are the default surface type; there are none here, so any type will do.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(im.display, configAttribs, &config, 1, &count) || count == 0) {
        LogError("OffscreenContext: EGL offers no OpenGL ES 3 configuration");
        eglTerminate(im.display);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    im.context = eglCreateContext(im.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (im.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(im.display, EGL_NO_SURFACE, EGL_NO_SURFACE, im.context)) {
        LogError("OffscreenContext: cannot make an OpenGL ES 3 context current without a surface");
        if (im.context != EGL_NO_CONTEXT) eglDestroyContext(im.display, im.context);
        eglTerminate(im.display);
        return nullptr;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The limit can be queried only now that a context is current. Asking for 8 samples where the
    // driver allows 4 gives 4; a negative request gives 0, which means plain single-sampled
    // storage.
    ctx->samples_ = std::clamp(samples, 0, int(maxSamples));
    ctx->width_ = std::max(width, 1);
    ctx->height_ = std::max(height, 1);
    // On failure ctx goes out of scope, and its destructor frees the partly built targets, the
    // context and the display.
    if (!ctx->CreateTargets()) return nullptr;
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    Impl& im = *impl_;
    if (im.context != EGL_NO_CONTEXT) {
        // Another context may be current by now, and GL deletes act on the current one, so this
        // context is selected before its objects are deleted. It is then released, because
        // destroying a context that is still current is deferred.
        eglMakeCurrent(im.display, EGL_NO_SURFACE, EGL_NO_SURFACE, im.context);
        DestroyTargets();
        eglMakeCurrent(im.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(im.display, im.context);
    }
    if (im.display != EGL_NO_DISPLAY) eglTerminate(im.display);
}

// Expects the context to be current and the handles to be unused or already deleted, as it
// overwrites them. It leaves the drawing framebuffer bound with a viewport covering it.
bool OffscreenContext::CreateTargets() {
    Impl& im = *impl_;
    glGenFramebuffers(1, &im.drawFbo);
    glGenRenderbuffers(1, &im.colorRb);
    glGenRenderbuffers(1, &im.depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, im.colorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, im.depthRb);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, im.drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, im.colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, im.depthRb);
    // The check applies to the framebuffer bound at this moment, so the result is saved before the
    // resolve framebuffer replaces it.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &im.resolveFbo);
    glGenRenderbuffers(1, &im.resolveRb);
    glBindRenderbuffer(GL_RENDERBUFFER, im.resolveRb);
    // One sample per pixel, because glReadPixels cannot read from a multisampled framebuffer. No
    // depth buffer is needed, as only colour is resolved.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, im.resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, im.resolveRb);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) LogError("OffscreenContext: framebuffer of ", width_, "x", height_, " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, im.drawFbo);
    glViewport(0, 0, width_, height_);
    return ok;
}

void OffscreenContext::DestroyTargets() {
    Impl& im = *impl_;
    glDeleteFramebuffers(1, &im.drawFbo);
    glDeleteFramebuffers(1, &im.resolveFbo);
    glDeleteRenderbuffers(1, &im.colorRb);
    glDeleteRenderbuffers(1, &im.depthRb);
    glDeleteRenderbuffers(1, &im.resolveRb);
    // GL ignores deletion of name 0, so calling this again before new targets exist does nothing.
    im.drawFbo = im.resolveFbo = im.colorRb = im.depthRb = im.resolveRb = 0;
}

void OffscreenContext::Resize(int width, int height) {
    // Clamping before the comparison means repeated requests for a 0 x 0 size match the stored 1 x
    // 1 and do not rebuild the buffers.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    // The deletes and creations that follow need this context current.
    Bind();
    DestroyTargets();
    width_ = width;
    height_ = height;
    CreateTargets();
}

void OffscreenContext::Bind() {
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
    glViewport(0, 0, width_, height_);
}

// Does not select the context itself, so Bind or Create must have made it current. Afterwards
// reads come from the resolved image while draws still go to the multisampled one.
void OffscreenContext::ResolveForRead() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->resolveFbo);
    // A multisample resolve requires source and destination rectangles to be identical, so no
    // scaling or flipping can be done here.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->drawFbo);
}

bool OffscreenContext::Screenshot(const std::string& path) {
    ResolveForRead();
    // The gl:: prefix is needed because the member function of the same name hides the free one.
    // The size is passed explicitly, so a viewport changed by the caller does not crop the
    // picture.
    bool ok = gl::Screenshot(path, 0, 0, width_, height_);
    // Points the read binding back at the drawing framebuffer too, and resets the viewport.
    Bind();
    return ok;
}

}  // namespace engine::gl
