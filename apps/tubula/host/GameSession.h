#pragma once
// One run of the game as every host starts it: the content folder, the saved-state store,
// the scene loader, the first scene (the build list's, or a scene file asked for), the
// pointer input and, when wanted, sound. Hosts only add a window or a page and a loop.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/tubula/host/HostInput.h"
#include "apps/tubula/host/HostOptions.h"
#include "engine/scene/Engine.h"

namespace tubula {

class GameSession {
public:
    GameSession();
    ~GameSession();  // saves the store
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, after saying why, when the content or its first scene cannot be loaded.
    bool Start(const HostOptions& options, bool withSound);

    void Frame(float realDeltaSeconds);
    // `frames` frames of 1/60 s without a window. Each tap is pressed at frame 10 + 10 * i
    // and released two frames later; taps that do not fit are reported and left out.
    // Drags (and taps with a frame) happen at their own frames.
    void RunFrames(int frames, const std::vector<std::pair<int, int>>& taps = {},
                   const std::vector<ScriptedDrag>& drags = {});
    // The drawable size in pixels; cameras and the interface lay out for it.
    void SetScreenSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Window and page coordinates: pixels from the top-left of the drawable.
    void Pointer(PointerPhase phase, float x, float y);

    engine::Engine& engine() { return engine_; }
    const std::string& contentDir() const { return contentDir_; }
    const std::string& sceneName() const { return sceneName_; }

    // The content folder: `asked` if given, else ./content, else the one the program was
    // built from. Empty when none holds a build.json or a scenes folder.
    static std::string FindContentDir(const std::string& asked);
    // "content/scenes/Showcase.json", "scenes/Showcase.json" or a path inside the content
    // folder, as the asset database names it ("scenes/Showcase.json").
    static std::string ContentRelative(const std::string& path, const std::string& contentDir);

private:
    engine::Engine engine_;
    std::string contentDir_;
    std::string sceneName_;
    int width_ = 1, height_ = 1;
    bool started_ = false;
};

}  // namespace tubula
