#pragma once
// The desktop window: GLFW with an OpenGL ES 3 context, resizable, the mouse acting as a
// finger on a phone, Esc to quit; frames paced to the game's target frame rate, or to the
// display's refresh when it sets none.
#include <memory>
#include <string>

#include "apps/tubula/host/FramePacer.h"
#include "apps/tubula/host/HostInput.h"
#include "apps/tubula/view/GameView.h"

struct GLFWwindow;

namespace tubula {

class GameSession;

class WindowHost {
public:
    WindowHost() = default;
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False, after saying why, when no window with GLES3 can be had (no display, no driver).
    bool Open(int width, int height);
    // Runs until the window closes, Esc is pressed or `frames` frames (-1: no limit) ran;
    // writes the last frame to screenshotPath when one is given. False when that failed.
    bool Run(GameSession& session, int frames, const std::string& screenshotPath = {});

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* w, int focused);
    void PointerAt(PointerPhase phase, double x, double y);
    void SetSwapInterval(int targetFrameRate);

    GLFWwindow* window_ = nullptr;
    GameSession* session_ = nullptr;
    std::unique_ptr<GameView> view_;  // goes before the context it draws with
    FramePacer pacer_;
    int swapInterval_ = -1;
    bool glfwUp_ = false;
};

}  // namespace tubula
