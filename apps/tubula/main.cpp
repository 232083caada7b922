// tubula: the game on the desktop. A window by default; headless or offscreen on request, and
// headless anyway when no display or GPU context can be had, so it always runs.
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/tubula/desktop/ScreenshotHost.h"
#include "apps/tubula/desktop/WindowHost.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/host/HostOptions.h"
#include "apps/tubula/host/StopSignals.h"
#include "engine/base/Log.h"
#include "game/core/Statistics.h"

using namespace tubula;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int RunHeadless(GameSession& session, const HostOptions& options) {
    // A replay runs as long as it was recorded, on the screen it was recorded on, unless asked.
    const int frames = session.replaying() && options.frames < 0 ? session.replayFrames() : options.FrameBudget();
    if (!session.replaying() || options.width > 0) session.SetScreenSize(options.Width(), options.Height());
    session.RunFrames(frames, options.taps, options.drags);
    engine::Log("Ran ", session.frameCount(), " frames headless (scene ", session.sceneName(), ")");
    return 0;
}

int RunScreenshot(GameSession& session, const HostOptions& options) {
    ScreenshotHost host;
    if (!host.Open(options.Width(), options.Height())) return 2;
    if (!session.Start(options, false)) return 1;
    return host.Run(session, options) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        engine::LogError("tubula: ", error);
        engine::Log(HostUsage("tubula"));
        return 64;
    }
    if (options.help) {
        engine::Log(HostUsage("tubula"));
        return 0;
    }

    // Ended by the system, Ctrl-C or a closed terminal: stop at the next frame and save.
    StopSignals::Install();
    GameSession session;
    // A recording names the level the run starts on, as the game saves it.
    session.SetLevelAccess([] { return Statistics::CurrentLevelNumber(); },
                           [](int level) { Statistics::StartAtCatalogueIndex(level); });
    if (options.mode == HostMode::Screenshot) return RunScreenshot(session, options);

    if (options.mode == HostMode::Window) {
        WindowHost window;
        if (!HasDisplay()) {
            engine::Log("No display found (DISPLAY is not set): running headless instead");
        } else if (!window.Open(options.Width(), options.Height())) {
            engine::Log("No window could be opened: running headless instead");
        } else {
            if (!session.Start(options, true)) return 1;
            return window.Run(session, options.FrameBudget(), options.screenshotPath) ? 0 : 2;
        }
        if (!options.screenshotPath.empty()) {
            engine::LogError("No window for --window --screenshot (try without --window for an offscreen one)");
            return 2;
        }
        options.mode = HostMode::Headless;
    }
    if (!session.Start(options, false)) return 1;
    return RunHeadless(session, options);
}
