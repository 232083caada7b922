/*
 * Simulates a fixed number of game frames without a window, then draws the state they end in once
 * and writes it to an image file. Open must succeed before Run, which uses the context without
 * testing it.
 */
#include "apps/tubula/desktop/ScreenshotHost.h"

#include <filesystem>

#include "apps/tubula/host/GameSession.h"
#include "engine/base/Log.h"

namespace tubula {

bool ScreenshotHost::Open(int width, int height) {
    context_ = engine::gl::OffscreenContext::Create(width, height);
    if (!context_) {
        engine::LogError("No offscreen OpenGL ES 3 context (EGL surfaceless): cannot take a screenshot");
        return false;
    }
    context_->Bind();
    return view_.Init();
}

bool ScreenshotHost::PrepareFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "shot.png" has no parent folder, so there is nothing to make.
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::LogError("Cannot make the folder ", folder.string(), " for the screenshot: ", ec.message());
    // create_directories returns false for a folder that already exists, so only the error code
    // tells success from failure.
    return !ec;
}

bool ScreenshotHost::Run(GameSession& session, const HostOptions& options) {
    const int frames = options.FrameBudget();
    const std::string& path = options.screenshotPath;
    const int w = context_->width(), h = context_->height();
    session.SetScreenSize(w, h);
    // Only the last frame is drawn: the simulation does not depend on drawing.
    if (!PrepareFolder(path)) return false;
    session.RunFrames(frames, options.taps, options.drags);
    context_->Bind();
    view_.Draw(session.engine(), w, h);
    if (!context_->Screenshot(path)) return false;
    engine::Log("Wrote ", path, " (", w, "x", h, ", after ", frames, " frames)");
    return true;
}

}  // namespace tubula
