#include "apps/tubula/host/GameSession.h"

#include "apps/tubula/host/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneFileLoader.h"
#include "engine/scene/Camera.h"
#include "engine/services/SimulatedAdSettings.h"
#ifdef __EMSCRIPTEN__
#include "engine/services/BrowserDeviceServices.h"
#else
#include "engine/data/FilePrefStore.h"
#include "engine/services/DesktopDeviceServices.h"
#endif
#include "engine/ui/EventSystem.h"
#ifdef TUBULA_HOST_OPENAL
#include "engine/audio/openal/OpenALAudioBackend.h"
#endif

namespace fs = std::filesystem;

namespace tubula {

namespace {

// Either mark is enough, so a folder with scenes but no build list still serves when a scene file
// is asked for. The error_code overloads turn an unreadable path into false instead of an
// exception.
bool LooksLikeContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "build.json", ec) || fs::is_directory(dir / "scenes", ec);
}

}  // namespace

GameSession::GameSession() {
    // The pointer queue exists before the first frame rather than appearing in the middle of one.
    engine_.GetSystem<engine::ui::EventSystem>();
}

GameSession::~GameSession() {
    const bool saved = !started_ || engine::PlayerPrefs::Save();
    FinishRecording();
    if (const int signal = StopSignals::Requested())
        engine::Log("Stopped by ", StopSignals::Name(signal), saved ? "; progress saved" : "; the save failed");
}

bool GameSession::StopRequested() const { return StopSignals::Requested() != 0; }

bool GameSession::FinishRecording() {
    // Having nothing to write counts as success, so the destructor can call this again after a
    // host already did.
    if (!recording_) return true;
    std::string error;
    const bool ok = recording_->Write(recordPath_, error);
    if (ok)
        engine::Log("Recorded ", recording_->events.size(), " pointer events over ", recording_->frames, " frames to ",
                    recordPath_);
    else
        engine::LogError(error);
    // Dropped even when the write failed, so the destructor does not try a second time. The
    // listener stays installed and checks recording_ for this reason.
    recording_.reset();
    return ok;
}

std::string GameSession::FindContentDir(const std::string& asked) {
    // A folder that was asked for gets no fallback: a mistyped --content ends in an error rather
    // than in a run on other content.
    if (!asked.empty()) return LooksLikeContent(asked) ? asked : std::string();
    if (LooksLikeContent("content")) return "content";
#ifdef TUBULA_SOURCE_CONTENT
    if (LooksLikeContent(TUBULA_SOURCE_CONTENT)) return TUBULA_SOURCE_CONTENT;
#endif
    return {};
}

std::string GameSession::ContentRelative(const std::string& path, const std::string& contentDir) {
    fs::path p = fs::path(path).lexically_normal();
    fs::path root = fs::path(contentDir).lexically_normal();
    // Works on the text of the paths alone. With root "content", "content/scenes/A.json" gives
    // "scenes/A.json", while "scenes/A.json" gives "../scenes/A.json" and falls through to be
    // returned as it came. A relative path against an absolute root gives an empty result and also
    // falls through.
    fs::path rel = p.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    // Written from the repository root while the content folder is elsewhere.
    if (!p.empty() && *p.begin() == "content") return p.lexically_relative("content").generic_string();
    return p.generic_string();
}

bool GameSession::Start(const HostOptions& options, bool withSound) {
    contentDir_ = FindContentDir(options.contentDir);
    if (contentDir_.empty()) {
        engine::LogError("No content folder found", options.contentDir.empty() ? "" : " at ", options.contentDir,
                         " (run from the repository root, or pass --content DIR)");
        return false;
    }
    engine::AssetDatabase::Reset(contentDir_);
    if (!options.replayPath.empty()) {
        PointerRecording replay;
        std::string error;
        if (!PointerRecording::Read(options.replayPath, replay, error)) {
            engine::LogError(error);
            return false;
        }
        // The recorded run's start: nothing saved but its level, its seed, its screen.
        engine::PlayerPrefs::Reset();
        // Comes after the Reset, which would otherwise clear the level again.
        if (writeLevel_) writeLevel_(replay.level);
        engine::Random::Shared().InitState(replay.seed);
        SetScreenSize(replay.width, replay.height);
        engine::Log("Replaying ", options.replayPath, ": ", replay.events.size(), " pointer events over ", replay.frames,
                    " frames");
        replay_ = std::move(replay);
        replayNext_ = 0;
    } else {
        engine::PlayerPrefs::UsePlatformStore(options.dataDir);
        if (!options.recordPath.empty()) {
            PointerRecording recording;
            recording.seed = options.seed >= 0
                                 ? static_cast<std::uint32_t>(options.seed)
                                 : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            // Read only after the platform store is in place, since the saved level comes from
            // there. Without a reader the recording names level 0.
            recording.level = readLevel_ ? readLevel_() : 0;
            engine::Random::Shared().InitState(recording.seed);
            recordPath_ = options.recordPath;
            recording_ = std::move(recording);
            // frame_ is the number of the frame about to run, so a press that arrives after frame
            // 4 has finished is stored as 5. QueueReplayEvents hands it over just before frame 5,
            // at the same point in the run.
            input_.SetListener([this](PointerPhase phase, const engine::Vector2& position) {
                if (recording_) recording_->events.push_back({frame_, phase, position});
            });
        }
    }
    started_ = true;
    // The device's services and the simulated ad network's launch settings.
#ifdef __EMSCRIPTEN__
    engine::services::DeviceServices::Install(std::make_unique<engine::services::BrowserDeviceServices>());
#else
    engine::services::DeviceServices::Install(std::make_unique<engine::services::DesktopDeviceServices>(
        options.dataDir.empty() ? engine::FilePrefStore::DefaultDirectory() : options.dataDir, contentDir_,
        !options.offline));
#endif
    engine::services::SimulatedAdSettings::SetLaunchOverrides(options.ads);

    if (withSound) {
#ifdef TUBULA_HOST_OPENAL
        auto& audio = engine_.GetSystem<engine::AudioSystem>();
        engine::OpenALAudioBackend::Install(audio);  // says so itself when it plays silently
#endif
    }

    auto& scenes = engine_.scenes();
    engine::SceneFileLoader::Install(scenes);
    // A scene asked for becomes a build list of one, so index 0 is the right scene to load in both
    // branches.
    if (!options.scene.empty()) {
        sceneName_ = ContentRelative(options.scene, contentDir_);
        scenes.SetBuildList({sceneName_});
    } else {
        if (!engine::SceneFileLoader::LoadBuildList(scenes, (fs::path(contentDir_) / "build.json").string())) return false;
        // A build list can load and still be empty, and front() below needs at least one entry.
        if (scenes.sceneCountInBuildSettings() == 0) {
            engine::LogError(contentDir_, "/build.json lists no scenes");
            return false;
        }
        sceneName_ = scenes.buildList().front();
    }
    if (!scenes.LoadSceneImmediate(0)) {
        engine::LogError("Cannot load the scene ", sceneName_);
        return false;
    }
    return true;
}

void GameSession::QueueReplayEvents() {
    // Recorded on a screen of another size (a window replay): the same place on this one.
    const engine::Vector2 scale(static_cast<float>(width_) / static_cast<float>(replay_->width),
                                static_cast<float>(height_) / static_cast<float>(replay_->height));
    const auto& events = replay_->events;
    // Goes on from where the last frame stopped, so each event is queued once; this relies on the
    // events being stored in frame order. On a 540 wide screen, a press recorded at x 800 of 1080
    // lands at 400.
    for (; replayNext_ < events.size() && events[replayNext_].frame <= frame_; ++replayNext_)
        input_.PushScreen(events[replayNext_].phase, events[replayNext_].position * scale);
}

void GameSession::Frame(float realDeltaSeconds) {
    if (replay_) {
        realDeltaSeconds = replay_->FrameSeconds(frame_);
        QueueReplayEvents();
    } else if (recording_) {
        // Taken at the first frame and not in Start, so a host can set the size between the two.
        if (frame_ == 0) {
            recording_->width = width_;
            recording_->height = height_;
        }
        recording_->AddFrame(frame_, realDeltaSeconds);
    }
    engine_.Frame(realDeltaSeconds);
    ++frame_;
    // Tested after the increment: a recording of 300 frames ends once frames 0 to 299 have run.
    // Clearing replay_ lets Pointer accept live input again, and the session carries on from
    // there.
    if (replay_ && frame_ >= replay_->frames) {
        engine::Log("Replay ended after ", frame_, " frames");
        replay_.reset();
    }
}

void GameSession::RunFrames(int frames, const std::vector<std::pair<int, int>>& taps,
                            const std::vector<ScriptedDrag>& drags) {
    constexpr int kSlideFrames = 10;
    constexpr int kFirstTap = 10, kTapSpacing = 10, kHold = 2;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        if (kFirstTap + kTapSpacing * static_cast<int>(i) + kHold >= frames)
            engine::LogWarning("Tap ", i + 1, " at ", taps[i].first, ",", taps[i].second, " does not fit in ", frames,
                               " frames and is left out");
    }
    for (int f = 0; f < frames && !StopRequested(); ++f) {
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const int down = kFirstTap + kTapSpacing * static_cast<int>(i);
            const auto x = static_cast<float>(taps[i].first), y = static_cast<float>(taps[i].second);
            if (f == down) Pointer(PointerPhase::Down, x, y);
            if (f == down + kHold) Pointer(PointerPhase::Up, x, y);
        }
        for (const ScriptedDrag& d : drags) {
            if (f < d.from || f > d.to) continue;
            const float t = std::min(1.0f, static_cast<float>(f - d.from) / kSlideFrames);
            const float x = static_cast<float>(d.x0) + (static_cast<float>(d.x1 - d.x0)) * t;
            const float y = static_cast<float>(d.y0) + (static_cast<float>(d.y1 - d.y0)) * t;
            Pointer(f == d.from ? PointerPhase::Down : f == d.to ? PointerPhase::Up : PointerPhase::Move, x, y);
        }
        Frame(1.0f / 60.0f);
    }
}

void GameSession::SetScreenSize(int width, int height) {
    // An empty size, as a minimised window can report, leaves the last real one in force.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    engine::Camera::SetScreenSize(width, height);
}

void GameSession::Pointer(PointerPhase phase, float x, float y) {
    if (replay_) return;  // the recording is the input until it ends
    // The flip uses the current height, which is 1 until SetScreenSize is called, so the size has
    // to be known before the first event.
    input_.Push(phase, x, y, height_);
}

}  // namespace tubula
