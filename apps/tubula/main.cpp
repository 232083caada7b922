// tubula: the game on the desktop. A window by default; headless or offscreen on request, and
// headless anyway when no display or GPU context can be had, so it always runs.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "apps/tubula/desktop/ChildProcessLevelProver.h"
#include "apps/tubula/desktop/ScreenshotHost.h"
#include "apps/tubula/desktop/WindowHost.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/host/HostOptions.h"
#include "apps/tubula/host/LevelProof.h"
#include "apps/tubula/host/SharedLevels.h"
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

// The level prover's child process (ChildProcessLevelProver): tubula --prove-level FILE
// [--content DIR] proves the level text in FILE and reports on standard output.
// --daily-level DATE makes the day's puzzle the same way and reports its code.
int ProveLevel(int argc, char** argv) {
    const bool daily = std::string(argv[1]) == "--daily-level";
    std::ostringstream text;
    if (!daily) {
        std::ifstream in(argv[2], std::ios::binary);
        text << in.rdbuf();
    }
    const std::string content = argc >= 5 && std::string(argv[3]) == "--content" ? argv[4] : "content";
    // The solver's engine talks on standard output; only the report lines go to the game.
    std::fflush(stdout);
    const int report = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    const auto out = [report](const std::string& line) {
        const std::string text = line + "\n";
        if (write(report, text.data(), text.size()) < 0) std::_Exit(4);  // the game has gone
    };
    const int result = daily ? MakeDailyLevel(argv[2], content, out) : ProveLevelText(text.str(), content, out);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && (std::string(argv[1]) == "--prove-level" || std::string(argv[1]) == "--daily-level"))
        return ProveLevel(argc, argv);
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

    // The desktop has no link of its own to copy: a shared level's code is printed, with the
    // ways to play it.
    InstallSharedLevels([](const std::string& code) {
        engine::Log("Shared level: tubula --level-code ", code, "  (in the page: ?level=", code, ")");
    });
    if (!options.levelCode.empty()) OfferSharedLevel(options.levelCode);
    // Drawn levels are proven by this program in a child process.
    LevelProver::Install(std::make_unique<ChildProcessLevelProver>(
        "/proc/self/exe", GameSession::FindContentDir(options.contentDir)));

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
