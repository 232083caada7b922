#include "apps/tubula/desktop/WindowHost.h"

#include <chrono>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "apps/tubula/desktop/ScreenshotHost.h"
#include "apps/tubula/host/GameSession.h"
#include "engine/base/Log.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/Screenshot.h"

namespace tubula {

namespace {
void OnGlfwError(int code, const char* text) { engine::LogWarning("GLFW error ", code, ": ", text); }
}  // namespace

// The order matters: the view goes while the window's context still exists, then the window, then
// GLFW itself. The checks let this run after an Open that failed part way.
WindowHost::~WindowHost() {
    view_.reset();
    if (window_) glfwDestroyWindow(window_);
    if (glfwUp_) glfwTerminate();
}

bool WindowHost::Open(int width, int height) {
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        engine::LogError("No window system available (GLFW could not start)");
        return false;
    }
    glfwUp_ = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    window_ = glfwCreateWindow(width, height, "Tubula", nullptr, nullptr);
    if (!window_) {
        engine::LogError("Could not open a window with OpenGL ES 3.0");
        return false;
    }
    // The context must be current before the view's Init and the glGetString calls below.
    glfwMakeContextCurrent(window_);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    view_ = std::make_unique<GameView>();
    if (!view_->Init()) return false;
    engine::Log("Window open: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void WindowHost::SetSwapInterval(int targetFrameRate) {
    // With a target the pacer times frames; without one the display's refresh does.
    int interval = targetFrameRate > 0 ? 0 : 1;
    // The interval is set again only when it changes, though the loop asks on every frame.
    if (interval == swapInterval_) return;
    glfwSwapInterval(interval);
    swapInterval_ = interval;
}

bool WindowHost::Run(GameSession& session, int frames, const std::string& screenshotPath) {
    bool shot = screenshotPath.empty();
    session_ = &session;
    double last = glfwGetTime();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (glfwWindowShouldClose(window_) || session.StopRequested()) break;
        const int target = session.engine().clock().targetFrameRate;
        SetSwapInterval(target);
        if (double wait = pacer_.WaitBefore(glfwGetTime(), target); wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        double now = glfwGetTime();
        pacer_.FrameStarted(now, target);

        glfwPollEvents();
        int w = 0, h = 0;
        glfwGetFramebufferSize(window_, &w, &h);
        if (w > 0 && h > 0) session.SetScreenSize(w, h);  // a minimised window keeps its size
        session.Frame(static_cast<float>(now - last));
        last = now;
        if (w > 0 && h > 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            view_->Draw(session.engine(), w, h);
            if (!screenshotPath.empty() && frame + 1 == frames) {
                shot = ScreenshotHost::PrepareFolder(screenshotPath) && engine::gl::Screenshot(screenshotPath, 0, 0, w, h);
                if (shot) engine::Log("Wrote ", screenshotPath, " (", w, "x", h, ", window, after ", frames, " frames)");
            }
            glfwSwapBuffers(window_);
        }
    }
    session_ = nullptr;
    return shot;
}

void WindowHost::PointerAt(PointerPhase phase, double x, double y) {
    if (!session_) return;
    // Cursor positions are in window points; the drawable may have more pixels (HiDPI).
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    if (ww <= 0 || wh <= 0) return;
    // With a window 400 points wide and a framebuffer of 800 pixels, x = 100 becomes 200. The
    // check above keeps a zero window size out of the division.
    session_->Pointer(phase, static_cast<float>(x * fw / ww),
                      static_cast<float>(y * fh / wh));
}

void WindowHost::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<WindowHost*>(glfwGetWindowUserPointer(w));
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    self->PointerAt(action == GLFW_PRESS ? PointerPhase::Down : PointerPhase::Up, x, y);
}

// A window that loses focus with the button held never hears the release: let go where the
// cursor is, so the next press is a press (the host input ignores a release with none held).
void WindowHost::OnFocus(GLFWwindow* w, int focused) {
    if (focused) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->PointerAt(PointerPhase::Up, x, y);
}

void WindowHost::OnCursor(GLFWwindow* w, double x, double y) {
    static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->PointerAt(PointerPhase::Move, x, y);
}

void WindowHost::OnKey(GLFWwindow* w, int key, int, int action, int) {
    // This only raises the close flag; the loop finishes the current frame and stops at the top of
    // the next pass.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(w, GLFW_TRUE);
}

}  // namespace tubula
