#pragma once
// One run of the game as every host starts it: the content folder, the saved-state store,
// the scene loader, the first scene (the build list's, or a scene file asked for), the
// pointer input and, when wanted, sound. Hosts only add a window or a page and a loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/tubula/host/HostInput.h"
#include "apps/tubula/host/HostOptions.h"
#include "apps/tubula/host/PointerRecording.h"
#include "engine/scene/Engine.h"

namespace tubula {

class GameSession {
public:
    GameSession();
    ~GameSession();  // saves the store and writes the recording, if one is made
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // How a recording names the level a run starts on: the game reads and sets its saved
    // level (the session itself knows nothing of levels). Set before Start.
    void SetLevelAccess(std::function<int()> read, std::function<void(int)> write) {
        readLevel_ = std::move(read);
        writeLevel_ = std::move(write);
    }

    // False, after saying why, when the content or its first scene cannot be loaded, or a
    // recording to replay cannot be read. A replay starts from the recording's state: an
    // in-memory store on its level, its seed and screen size.
    bool Start(const HostOptions& options, bool withSound);

    // One frame. While a replay plays, the frame lasts the recorded time and the recorded
    // pointer events of this frame are queued first; live pointer input is ignored until the
    // replay ends.
    void Frame(float realDeltaSeconds);
    // Frames run so far.
    int frameCount() const { return frame_; }
    // A stop signal arrived (StopSignals): hosts end their loop, and the session saves when
    // it ends, as at any clean exit.
    bool StopRequested() const;
    bool replaying() const { return replay_.has_value(); }
    // The length of the replay being played (0 when none).
    int replayFrames() const { return replay_ ? replay_->frames : 0; }
    // Writes the recording now (also done when the session ends); false, said, on failure.
    bool FinishRecording();
    // `frames` frames of 1/60 s without a window (fewer when a stop signal arrives). Each tap is pressed at frame 10 + 10 * i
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
    HostInput& input() { return input_; }
    const std::string& contentDir() const { return contentDir_; }
    const std::string& sceneName() const { return sceneName_; }

    // The content folder: `asked` if given, else ./content, else the one the program was
    // built from. Empty when none holds a build.json or a scenes folder.
    static std::string FindContentDir(const std::string& asked);
    // "content/scenes/Showcase.json", "scenes/Showcase.json" or a path inside the content
    // folder, as the asset database names it ("scenes/Showcase.json").
    static std::string ContentRelative(const std::string& path, const std::string& contentDir);

private:
    void QueueReplayEvents();

    engine::Engine engine_;
    HostInput input_{engine_};
    std::string contentDir_;
    std::string sceneName_;
    int width_ = 1, height_ = 1;
    bool started_ = false;
    int frame_ = 0;
    std::function<int()> readLevel_;
    std::function<void(int)> writeLevel_;
    std::optional<PointerRecording> recording_, replay_;
    std::string recordPath_;
    std::size_t replayNext_ = 0;
};

}  // namespace tubula
