#pragma once
// The game session the offscreen picture tools start: a fresh save folder of its own in
// which the policies and terms are already accepted (the first-launch pop-up would cover the
// board), the real game scene at the given screen size, a few frames run.
#include <memory>
#include <string>

#include "apps/tubula/host/GameSession.h"

namespace tubula {
class GameView;
}

// False when the session does not start.
bool StartScreenshotSession(tubula::GameSession& session, const std::string& dataDirName, int width, int height);

namespace engine::gl {
class OffscreenContext;
}

// An offscreen GL context, the game's view and a started screenshot session: Shoot draws the
// session's frame and writes OUTDIR/NAME.png. The tools that picture play share it.
class ScreenshotShooter {
public:
    ScreenshotShooter();
    ~ScreenshotShooter();
    // False when there is no offscreen GL or the session does not start.
    bool Start(const std::string& outDir, const std::string& dataDirName, int width, int height);
    tubula::GameSession& session() { return session_; }
    bool Shoot(const std::string& name);
    int written() const { return written_; }

private:
    std::unique_ptr<engine::gl::OffscreenContext> context_;
    std::unique_ptr<tubula::GameView> view_;
    tubula::GameSession session_;
    std::string out_;
    int width_ = 0, height_ = 0, written_ = 0;
};
