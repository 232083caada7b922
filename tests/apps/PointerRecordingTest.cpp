// Recorded runs: the file format, and a recorded solution that completes its level again
// when replayed without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/host/PointerRecording.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/scene/Camera.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"
#include "tests/apps/ConsentTap.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using tubula::PointerPhase;
using tubula::PointerRecording;

TEST(PointerRecording, ARecordingSurvivesTheRoundTripThroughItsText) {
    PointerRecording r;
    r.width = 720;
    r.height = 1280;
    r.level = 3;
    // Larger than a signed 32-bit integer can hold (2147483647) but within the unsigned range, so
    // reading the seed through an int would show up.
    r.seed = 4000000000u;
    // Frame 1 repeats the time of frame 0 and adds no entry, frame 2 differs, and frame 3 returns
    // to the first value and needs an entry of its own. Four frames therefore give three stored
    // times.
    r.AddFrame(0, 1.0f / 60.0f);
    r.AddFrame(1, 1.0f / 60.0f);
    r.AddFrame(2, 0.0331f);
    r.AddFrame(3, 1.0f / 60.0f);
    // Down and up fall in the same frame, so their order in the list is all that tells them apart
    // in time.
    r.events.push_back({1, PointerPhase::Down, Vector2(10.5f, 20.25f)});
    r.events.push_back({1, PointerPhase::Up, Vector2(10.5f, 20.25f)});
    // A third has no finite decimal form, so the text must carry enough digits for the float to
    // come back bit for bit.
    r.events.push_back({3, PointerPhase::Move, Vector2(1.0f / 3.0f, 700)});
    PointerRecording back;
    std::string error;
    ASSERT_TRUE(PointerRecording::FromText(r.ToText(), back, error)) << error;
    EXPECT_EQ(back.width, 720);
    EXPECT_EQ(back.height, 1280);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.seed, 4000000000u);
    EXPECT_EQ(back.frames, 4);
    ASSERT_EQ(back.frameTimes.size(), 3u) << "equal frame times share one line";
    // Frame 1 has no stored time of its own, so the lookup must fall back to the entry of frame 0.
    // EXPECT_EQ on floats allows no rounding.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(back.FrameSeconds(f), r.FrameSeconds(f)) << "frame " << f;
    ASSERT_EQ(back.events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.events[i].frame, r.events[i].frame);
        EXPECT_EQ(back.events[i].phase, r.events[i].phase);
        EXPECT_EQ(back.events[i].position, r.events[i].position) << "positions are exact";
    }
}

TEST(PointerRecording, AMalformedRecordingIsRefusedWithTheLineThatIsWrong) {
    const std::string head = "tubula-pointer-recording 1\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not a recording", "hello 1\nframes 1\n", "line 1: not a pointer recording"},
        {"a later version", "tubula-pointer-recording 2\nframes 1\n", "version 2 is not supported"},
        {"a bad phase", head + "pointer 3 hover 1 2\nframes 5\n", "line 2: pointer needs"},
        {"a missing coordinate", head + "pointer 3 down 1\nframes 5\n", "line 2: pointer needs"},
        {"events out of order", head + "pointer 3 down 1 2\npointer 2 up 1 2\nframes 5\n", "line 3: pointer events must"},
        {"a negative frame time", head + "dt 0 -1\nframes 5\n", "line 2: dt needs"},
        {"a screen of no size", head + "screen 0 100\nframes 5\n", "line 2: screen needs"},
        {"a seed too large", head + "seed 4294967296\nframes 5\n", "line 2: seed needs"},
        {"an unknown record", head + "speed 3\nframes 5\n", "line 2: unknown record \"speed\""},
        {"trailing words", head + "level 2 3\nframes 5\n", "line 2: level needs"},
        {"no length", head + "level 2\n", "no \"frames\" line"},
        // Numbers out of their range, so no frame arithmetic overflows.
        {"a frame past the int range", head + "pointer 2147483648 down 1 2\nframes 5\n", "line 2: pointer needs a frame number (0 to 1000000000)"},
        {"a frame past the bound", head + "pointer 1000000001 down 1 2\nframes 5\n", "line 2: pointer needs"},
        {"a position far off the screen", head + "pointer 3 down 1e9 2\nframes 5\n", "at most 65536 either way"},
        {"a length past the bound", head + "frames 2000000000\n", "line 2: frames needs a whole number from 0 to 1000000000"},
        {"a frame time from a frame past the bound", head + "dt 1000000001 0.1\nframes 5\n", "line 2: dt needs"},
        {"a level index past the bound", head + "level 1000001\nframes 5\n", "line 2: level needs a catalogue index from 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRecording r;
        std::string error;
        EXPECT_FALSE(PointerRecording::FromText(c.text, r, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Gives each test an empty folder and freshly reset static state, and starts sessions on the real
// content with their saved data under that folder.
class ReplayTest : public ::testing::Test {
protected:
    // The pointer positions in the test are worked out from the same size that the session is
    // given, so the two must stay equal.
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        engine::ResetStaticState();
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        dir = fs::temp_directory_path() /
              ("tubula-replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since old saved data would change where
        // the session starts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::ResetStaticState();
        // With an error code the removal reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts `session` on the real content, recording or replaying as `options` say.
    bool Start(tubula::GameSession& session, tubula::HostOptions options) {
        // `options` is a copy, so these settings do not reach the caller; the record path, replay
        // path and seed pass through as given.
        options.mode = tubula::HostMode::Headless;
        options.contentDir = std::string(TUBULA_SOURCE_DIR) + "/content";
        options.dataDir = (dir / "data").string();
        // The session reads and sets the level number through these two functions, which lead to
        // the number kept by Statistics.
        session.SetLevelAccess([] { return Statistics::CurrentLevelNumber(); },
                               [](int level) { Statistics::SetCurrentLevelNumber(level); });
        session.SetScreenSize(kWidth, kHeight);
        return session.Start(options, false);
    }

    fs::path dir;
};

TEST_F(ReplayTest, ARecordedSolutionOfLevelOneCompletesItAgainWhenReplayed) {
    const std::string file = (dir / "level1.txt").string();
    // Declared outside the block because both outlive the recording session, which has to be
    // destroyed before the static state is reset.
    int recordedFrames = 0;
    Vector3 recordedHead;
    {
        tubula::GameSession session;
        tubula::HostOptions options;
        options.recordPath = file;
        options.seed = 7;
        ASSERT_TRUE(Start(session, options));
        // Runs n frames of a sixtieth of a second each.
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) session.Frame(1.0f / 60.0f);
        };
        step(2);
        ASSERT_TRUE(hosttest::AcceptConsentByTap(session));
        auto* manager = session.engine().FindObjectOfType<LevelManager>();
        ASSERT_TRUE(manager && manager->CurrentLevel());
        bool completed = false;
        auto sub = manager->OnLevelCompleted.Add([&] { completed = true; });
        Tube* tube = manager->CurrentLevel()->Tubes().at(0);
        TubeExit* exit = nullptr;
        ASSERT_TRUE(manager->CurrentLevel()->TryGetExit(tube, exit) && exit);
        // Projects a world position to the screen and drops the depth.
        auto screen = [](const Vector3& world) {
            const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
            return Vector2(p.x, p.y);
        };
        // The player's finger: down on the empty field, dragged towards the exit as seen,
        // held until the tube is drawn in.
        const Vector2 toExit = screen(exit->Waypoint()->Position()) - screen(tube->Head()->Position());
        // With 1080x1920 the press is at (540, 576).
        const Vector2 press(kWidth * 0.5f, kHeight * 0.3f);
        // The drag is 160 pixels long whatever the distance to the exit; only the direction comes
        // from the level.
        const Vector2 held = press + toExit / glm::length(toExit) * 160.0f;
        // Turns y over, because the camera's screen points and Pointer() count from opposite
        // edges: 576 goes in as 1344.
        auto host = [&](PointerPhase phase, const Vector2& p) { session.Pointer(phase, p.x, kHeight - p.y); };
        host(PointerPhase::Down, press);
        step(1);
        // Four moves of 40 pixels with a frame after each, so the drag is spread over time rather
        // than arriving as one jump.
        for (int i = 1; i <= 4; ++i) {
            host(PointerPhase::Move, press + (held - press) * (static_cast<float>(i) / 4.0f));
            step(1);
        }
        // Waits at most 600 frames, ten seconds of game time, with the finger still down; the
        // assertion after it catches a tube that never arrives.
        for (int i = 0; i < 600 && !tube->IsConnectedToExit(); ++i) step(1);
        ASSERT_TRUE(tube->IsConnectedToExit());
        host(PointerPhase::Up, held);
        for (int i = 0; i < 300 && !completed; ++i) step(1);
        ASSERT_TRUE(completed);
        step(30);  // the win is shown
        // Taken after the last step, so it is the full length that the recording must have.
        recordedFrames = session.frameCount();
        engine::Ref<Tube> drawnIn(tube);
        ASSERT_TRUE(drawnIn && drawnIn->Head());
        recordedHead = drawnIn->Head()->Position();
        EXPECT_EQ(Statistics::PlayerLevel(), 2);
        // The recording has to be finished before the file is read back below.
        ASSERT_TRUE(session.FinishRecording());
    }
    engine::ResetStaticState();
    fs::remove_all(dir / "data");  // the replay must not lean on what the recording saved

    PointerRecording recording;
    std::string error;
    ASSERT_TRUE(PointerRecording::Read(file, recording, error)) << error;
    EXPECT_EQ(recording.frames, recordedFrames);
    EXPECT_EQ(recording.seed, 7u);
    EXPECT_EQ(recording.level, 0);
    EXPECT_EQ(recording.events.front().phase, PointerPhase::Down);

    // Only the path is handed over. The seed is not passed again, so it has to come from the file.
    tubula::GameSession replay;
    tubula::HostOptions options;
    options.replayPath = file;
    ASSERT_TRUE(Start(replay, options));
    // The first scene hands over to the game scene in the first frames, as in the recording.
    LevelManager* manager = nullptr;
    // Looks the manager up afresh on each call and stores it in the outer variable, since it is
    // null until the game scene exists.
    auto ready = [&] {
        manager = replay.engine().FindObjectOfType<LevelManager>();
        return manager && manager->CurrentLevel();
    };
    while (replay.replaying() && !ready()) replay.Frame(1.0f);
    ASSERT_TRUE(manager && manager->CurrentLevel());
    bool completed = false;
    // Subscribed as soon as the level is there and before the rest is played, or the completion
    // could pass unnoticed.
    auto sub = manager->OnLevelCompleted.Add([&] { completed = true; });
    while (replay.replaying()) replay.Frame(1.0f);  // the recording's frame times, not this one
    // The frames spent waiting for the level count too, as they did while recording.
    EXPECT_EQ(replay.frameCount(), recordedFrames);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Statistics::PlayerLevel(), 2);
    ASSERT_TRUE(manager->CurrentLevel());
    engine::Ref<Tube> drawnIn(manager->CurrentLevel()->Tubes().at(0));
    ASSERT_TRUE(drawnIn && drawnIn->Head());
    // Exact equality holds only if the replay repeats the input, the seed and the frame times
    // without any drift.
    EXPECT_EQ(drawnIn->Head()->Position(), recordedHead) << "the same end state, exactly";
}

TEST_F(ReplayTest, AReplayThatCannotBeReadStopsTheStartWithTheReason) {
    const std::string file = (dir / "broken.txt").string();
    { std::ofstream(file) << "tubula-pointer-recording 1\npointer x down 1 2\n"; }
    tubula::GameSession session;
    tubula::HostOptions options;
    options.replayPath = file;
    engine::LogCapture log;
    EXPECT_FALSE(Start(session, options));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("broken.txt: line 2: pointer needs"), std::string::npos) << log.Lines().back().text;

    // A device that never ends is not read at all.
    tubula::GameSession endless;
    options.replayPath = "/dev/zero";
    log.Clear();
    EXPECT_FALSE(Start(endless, options));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("/dev/zero is not a regular file"), std::string::npos) << log.Lines().back().text;
}

}  // namespace
