#pragma once
// The offscreen mode: a GLES3 context with no window and no X server (EGL surfaceless),
// N frames of the game at 1/60 s, then the last one drawn and written to a PNG.
#include <memory>
#include <string>

#include "apps/tubula/host/HostOptions.h"
#include "apps/tubula/view/GameView.h"
#include "engine/render/gl/OffscreenContext.h"

namespace tubula {

class GameSession;

class ScreenshotHost {
public:
    // False, after saying why, when no offscreen context can be had.
    bool Open(int width, int height);
    // False when the image could not be drawn or written.
    bool Run(GameSession& session, const HostOptions& options);
    // Makes the folder a screenshot goes into; false, after saying why, when it cannot.
    static bool PrepareFolder(const std::string& path);

private:
    std::unique_ptr<engine::gl::OffscreenContext> context_;
    GameView view_;
};

}  // namespace tubula
