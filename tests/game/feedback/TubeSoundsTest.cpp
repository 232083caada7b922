// The game scene's sound components, on the real scene wiring: which event plays which source,
// from its start, and how the rotation sound keeps running through a continuous turn.
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "game/feedback/BridgeSounds.h"
#include "game/feedback/InteractableSounds.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace {

using feedbacktest::FeedbackScene;

// The names must match the scene's objects letter for letter, odd spelling included. Playing()
// sees only what is listed here, so a new source has to be added or it could sound unnoticed.
const char* const kAllSources[] = {"StrechAudio",      "CompressAudio",   "CollisionAudio",    "SelectionAudio",
                                   "ConnectedAudio",   "WinAudio",        "BridgeEnterAudio", "BridgeExitAudio",
                                   "ObstacleMoveAudio", "ObstacleTurnAudio"};

class SoundsTest : public FeedbackScene {
protected:
    // The sources that are playing right now.
    std::vector<std::string> Playing() {
        // Names come out in the order of the list. One that the scene does not have is skipped and
        // so counts as silent.
        std::vector<std::string> out;
        for (const char* name : kAllSources)
            if (engine::AudioSource* s = Source(name); s && s->isPlaying()) out.push_back(name);
        return out;
    }
    // Gives up after 240 frames without reporting it; a sound that is still running then shows up
    // in the next check of Playing().
    void WaitForSilence() { ctx.StepUntil([&] { return Playing().empty(); }, 240); }
    // The level's start selects its first tube, which chirps; tests start after it.
    void LoadQuiet(int levelIndex = 0) {
        Load(levelIndex);
        WaitForSilence();
    }
};

TEST_F(SoundsTest, EveryGameEventPlaysItsOwnSourceAndNothingElse) {
    LoadQuiet(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));  // two tubes
    ASSERT_GE(level()->Tubes().size(), 2u);
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* plays;
    };
    const engine::Collision hit;
    // The cases run in order on one scene, so effects of earlier ones remain. Selecting the second
    // tube counts as a change because the level's start picked the first. The lambdas capture by
    // reference and run later, in the loop, while hit is still in scope.
    const Case cases[] = {
        {"a segment stretched", [&] { tube(0)->SegmentStreched.Raise(); }, "StrechAudio"},
        {"a segment of the second tube compressed", [&] { tube(1)->SegmentCompressed.Raise(); }, "CompressAudio"},
        {"a head hit an obstacle", [&] { tube(1)->CollidedWithObstacle.Raise(hit); }, "CollisionAudio"},
        {"another tube was selected", [&] { selection->Select(tube(1)); }, "SelectionAudio"},
        {"a tube reached its exit", [&] { tube(0)->ConnectedToExit.Raise(nullptr); }, "ConnectedAudio"},
        {"the level was completed", [&] { manager->OnLevelCompleted.Raise(); }, "WinAudio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise();
        // Comparing the whole list catches both a silent source and an extra one. No frame is
        // stepped after the event, so the sound must start inside it.
        EXPECT_EQ(Playing(), std::vector<std::string>{c.plays});
        WaitForSilence();
    }
}

TEST_F(SoundsTest, EachStretchRestartsTheSoundFromItsStart) {
    LoadQuiet();
    engine::AudioSource* strech = Source("StrechAudio");
    tube()->SegmentStreched.Raise();
    // Moves the playback position off 0, so that reading 0 after the second stretch can only mean
    // a restart.
    ctx.Step(2);
    const engine::AudioVoice first = audio().lastVoice();
    EXPECT_GT(strech->time(), 0.0f);
    tube()->SegmentStreched.Raise();
    // A new voice shows that the source was really played again and did not just carry on.
    EXPECT_NE(audio().lastVoice(), first);
    EXPECT_FLOAT_EQ(strech->time(), 0.0f);
    EXPECT_TRUE(strech->isPlaying());
}

TEST_F(SoundsTest, ANewLevelsTubesAreHeardAndTheOldLevelsAreForgotten) {
    LoadQuiet();
    Tube* old = tube();
    manager->LoadLevel();
    ctx.Step(2);
    // The old pointer is only compared, never followed, since its level has been replaced.
    ASSERT_NE(tube(), old);
    // The new level's start may select a tube and chirp as well, so that has to fade before the
    // stretch is raised.
    WaitForSilence();
    tube()->SegmentStreched.Raise();
    EXPECT_TRUE(Source("StrechAudio")->isPlaying());
}

TEST_F(SoundsTest, BridgeSoundsPlayOnTheirEventsFromAStandInSource) {
    LoadQuiet();
    auto* sounds = ctx.engine.FindObjectOfType<BridgeSounds>();
    ASSERT_NE(sounds, nullptr);
    // What a bridge deck would raise as a tube's head crosses into and out of it.
    engine::Event<int> entered;
    engine::Event<> exited;
    // Listen takes the events themselves, so the test can stand in for a bridge deck without
    // building one.
    sounds->Listen(entered, exited);
    entered.Raise(7);
    EXPECT_EQ(Playing(), std::vector<std::string>{"BridgeEnterAudio"});
    WaitForSilence();
    exited.Raise();
    EXPECT_EQ(Playing(), std::vector<std::string>{"BridgeExitAudio"});
    // Called directly, as a constrainer that found the component would.
    ctx.Step(2);
    // The exit sound raised above may still be running, so isPlaying would prove nothing; a
    // changed voice shows that the direct call started it anew.
    const engine::AudioVoice before = audio().lastVoice();
    sounds->PlayExitAudio();
    EXPECT_NE(audio().lastVoice(), before);
    EXPECT_FLOAT_EQ(Source("BridgeExitAudio")->time(), 0.0f);
}

TEST_F(SoundsTest, AContinuousTurnPlaysTheRotationSoundWithoutRestartingIt) {
    LoadQuiet();
    auto* sounds = ctx.engine.FindObjectOfType<InteractableSounds>();
    ASSERT_NE(sounds, nullptr);
    engine::Event<> moved;
    engine::Event<float> rotated;
    // From here the turn can be asked for in two ways, by the event and by a direct call; the loop
    // uses both in every frame.
    sounds->Listen(moved, rotated);
    engine::AudioSource* turn = Source("ObstacleTurnAudio");
    rotated.Raise(3.0f);
    const engine::AudioVoice first = audio().lastVoice();
    // Every frame of the drag asks again while the sound still runs.
    for (int frame = 0; frame < 4 && turn->isPlaying(); ++frame) {
        ctx.Step();
        // The loop stops once the sound has ended, because a request made then rightly starts a
        // new voice and the comparison below would no longer hold.
        rotated.Raise(4.0f);
        sounds->PlayRotationAudio();
        EXPECT_EQ(audio().lastVoice(), first);
    }
    // The position has moved on from the start, so the sound kept running through all the
    // requests.
    EXPECT_GT(turn->time(), 0.0f);
    // Once it has ended, the next turn starts it again.
    ctx.StepUntil([&] { return !turn->isPlaying(); }, 120);
    sounds->PlayRotationAudio();
    EXPECT_NE(audio().lastVoice(), first);
    EXPECT_TRUE(turn->isPlaying());
}

TEST_F(SoundsTest, EveryMovementRequestRestartsTheSlideSound) {
    LoadQuiet();
    auto* sounds = ctx.engine.FindObjectOfType<InteractableSounds>();
    // Besides naming the source for the checks below, this proves that the component is wired to
    // the scene's own object.
    ASSERT_EQ(sounds->MovementAudioSource(), Source("ObstacleMoveAudio"));
    sounds->PlayMovementAudio();
    ctx.Step(2);
    const engine::AudioVoice first = audio().lastVoice();
    sounds->PlayMovementAudio();
    // The opposite rule to the rotation sound: a request made while the slide is still sounding
    // cuts it off and begins again.
    EXPECT_NE(audio().lastVoice(), first);
    EXPECT_FLOAT_EQ(sounds->MovementAudioSource()->time(), 0.0f);
}

TEST_F(SoundsTest, SoundComponentsWithoutSourcesStayQuietAndDoNotFail) {
    LoadQuiet();
    engine::ConstructionBatch batch;
    // Neither component is given a source, so all four calls below run with nothing to play.
    auto* go = engine::GameObject::Create("Bare sounds");
    auto* bridge = go->AddComponent<BridgeSounds>();
    auto* obstacle = go->AddComponent<InteractableSounds>();
    batch.AddRoot(go);
    bridge->PlayEnterAudio();
    bridge->PlayExitAudio();
    obstacle->PlayMovementAudio();
    obstacle->PlayRotationAudio();
    // The scene was silent beforehand, so an empty list also shows that the bare components did
    // not fall back on the scene's sources.
    EXPECT_TRUE(Playing().empty());
}

}  // namespace
