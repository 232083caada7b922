#pragma once
// The command line of the game's hosts: which way to run (window, headless, offscreen
// screenshot), for how many frames, with which scene, content and data folders.
#include <string>
#include <utility>
#include <vector>

namespace tubula {

enum class HostMode { Window, Headless, Screenshot };

// A scripted finger: pressed at (x0, y0) in frame `from`, slid to (x1, y1) over the next
// ten frames, held there and lifted in frame `to` (pixels from the top-left).
struct ScriptedDrag {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int from = 0, to = 0;
};

struct HostOptions {
    HostMode mode = HostMode::Window;
    int frames = -1;            // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::string dataDir;        // empty: the platform's default folder for saved state
    std::string screenshotPath;
    int width = 0, height = 0;  // 0: the mode's default size
    std::string scene;          // a scene file to open instead of the build list's first scene
    std::string contentDir;     // empty: found beside the working folder or the program
    bool help = false;
    // Scripted taps (pixels from the top-left) for checks without a person: each is pressed
    // at frame 10 + 10 * i and released two frames later.
    std::vector<std::pair<int, int>> taps;
    // Scripted touches at given frames: --tap X,Y@FRAME and --drag X0,Y0,X1,Y1@FROM-TO.
    std::vector<ScriptedDrag> drags;
    // The simulated ad network's behaviour on top of its settings file:
    // "fill=0.8,latency=1.5,fail-load=0.1,fail-show=0.05,..." (checked when parsed).
    std::string ads;
    // The device reports no network (ads then fail to load).
    bool offline = false;
    // Writes the run's pointer stream to this file when the session ends (a replay of it
    // reproduces the run).
    std::string recordPath;
    // Plays this recording back instead of live input, from its own start state.
    std::string replayPath;
    // The shared random's seed for a recorded run; -1: one from the clock.
    long long seed = -1;
    // A level code (a shared level's link carries it): played once before the player's own.
    std::string levelCode;

    static constexpr int kDefaultHeadlessFrames = 120;
    // Frames a run will last; -1 for "until closed".
    int FrameBudget() const;
    // The drawable size of the mode when none was asked for.
    int Width() const;
    int Height() const;
};

// Reads argv[1..]; false with a one-line reason in `error` on a bad command line.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
std::string HostUsage(const std::string& program);

}  // namespace tubula
