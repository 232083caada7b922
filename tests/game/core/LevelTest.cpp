#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelProgress.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeMovement.h"
#include "tests/game/support/EventRecorder.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/support/LevelBuilder.h"

using gametest::LevelBuilder;

class LevelTest : public ::testing::Test {
protected:
    // The constructor body runs after the members below are built, so the skin system is added
    // with ctx already in place and before a test creates its level.
    LevelTest() { LevelBuilder::AddSkinSystem(); }

    // Three tubes paired with three exits, side by side.
    Level* ThreeTubes() {
        LevelBuilder b;
        const char* colors[] = {"Red", "Blue", "Green"};
        for (int i = 0; i < 3; ++i) {
            const std::string t = "t" + std::to_string(i), e = "e" + std::to_string(i);
            // Column i stands at x = 2 * i, giving 0, 2 and 4, with the tube at y = -3 and its
            // exit at y = 3. Pairs are added in loop order, the order in which Tubes() is expected
            // to list them.
            b.Tube(t, colors[i], {2.0f * static_cast<float>(i), -3, -1.25f}).Exit(e, {2.0f * static_cast<float>(i), 3, -1.25f}).Pair(t, e);
        }
        return b.Instantiate();
    }
    // Connects a tube the way the movement model reports a finished draw into its exit.
    static void Connect(Tube* tube, TubeExit* exit) { tube->Movement()->ConnectedToExit.Raise(exit); }
    // Drops TryGetExit's result, so a tube without a pair simply gives null.
    static TubeExit* ExitOf(Level* level, Tube* tube) {
        TubeExit* exit = nullptr;
        level->TryGetExit(tube, exit);
        return exit;
    }

    gametest::GameContext ctx;
    // Declared after ctx and therefore destroyed before it.
    gametest::EventRecorder events;
};

TEST_F(LevelTest, ListsItsTubesInPairingOrderWhileBeingCreated) {
    Level* level = ThreeTubes();
    ASSERT_NE(level, nullptr);
    // Fatal on failure because the lines below index up to 2.
    ASSERT_EQ(level->Tubes().size(), 3u);
    EXPECT_EQ(level->Tubes()[0]->TubeColor(), TubeColors::Red);
    EXPECT_EQ(level->Tubes()[2]->TubeColor(), TubeColors::Green);
    EXPECT_FALSE(level->IsCompleted());
}

TEST_F(LevelTest, RaisesOnLevelLoadedBeforeItsFirstFrameNotInsideInstantiate) {
    Level* level = ThreeTubes();
    // The listener is attached after Instantiate has returned, so the later count of 1 proves that
    // the event was still to come.
    events.Listen(level->OnLevelLoaded, "loaded");
    EXPECT_EQ(events.Count("loaded"), 0);
    ctx.Step();
    EXPECT_EQ(events.Count("loaded"), 1);
    ctx.Step(3);
    EXPECT_EQ(events.Count("loaded"), 1);
}

TEST_F(LevelTest, CompletesOnceOnTheLastConnection) {
    Level* level = ThreeTubes();
    events.Listen(level->OnLevelCompleted, "completed");
    auto tubes = level->Tubes();
    // Tube 1 connects before tube 0, so pairing order plays no part; two of three connections
    // leave the level open.
    Connect(tubes[1], ExitOf(level, tubes[1]));
    Connect(tubes[0], ExitOf(level, tubes[0]));
    EXPECT_EQ(events.Count("completed"), 0);
    EXPECT_FALSE(level->IsCompleted());
    Connect(tubes[2], ExitOf(level, tubes[2]));
    EXPECT_EQ(events.Count("completed"), 1);
    EXPECT_TRUE(level->IsCompleted());
    // Further connection events and Complete() change nothing.
    Connect(tubes[2], ExitOf(level, tubes[2]));
    level->Complete();
    EXPECT_EQ(events.Count("completed"), 1);
}

TEST_F(LevelTest, CompleteDeclaresCompletionAtOnceAndOnlyOnce) {
    Level* level = ThreeTubes();
    events.Listen(level->OnLevelCompleted, "completed");
    // No tube is connected and no frame is stepped, so both the state and the event come from
    // inside this call.
    level->Complete();
    level->Complete();
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_EQ(events.Count("completed"), 1);
}

TEST_F(LevelTest, LevelWithoutTubesCompletesOnlyThroughComplete) {
    Level* level = LevelBuilder().Instantiate();
    ASSERT_NE(level, nullptr);
    events.Listen(level->OnLevelCompleted, "completed");
    // With no tubes, a check that every tube is connected would hold trivially; these five frames
    // show that an empty level does not finish by itself.
    ctx.Step(5);
    EXPECT_EQ(events.Count("completed"), 0);
    level->Complete();
    EXPECT_EQ(events.Count("completed"), 1);
}

TEST_F(LevelTest, ConnectedToExitIsRaisedAfterTheFlagIsSet) {
    Level* level = ThreeTubes();
    Tube* tube = level->Tubes()[0];
    bool flagSeen = false;
    TubeExit* seenExit = nullptr;
    auto onConnected = tube->ConnectedToExit.Add([&](TubeExit* exit) {
        flagSeen = tube->IsConnectedToExit();
        seenExit = exit;
    });
    EXPECT_FALSE(tube->IsConnectedToExit());
    Connect(tube, ExitOf(level, tube));
    EXPECT_TRUE(flagSeen);
    EXPECT_EQ(seenExit, ExitOf(level, tube));
    // Connected for good: a repeated report is not raised again.
    int raised = 0;
    auto countRaised = tube->ConnectedToExit.Add([&](TubeExit*) { ++raised; });
    Connect(tube, ExitOf(level, tube));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(tube->IsConnectedToExit());
}

TEST_F(LevelTest, TryGetExitPairsByIdentityFirstEntryWins) {
    Level* level = LevelBuilder()
                       .Tube("red", "Red", {0, -3, -1.25f})
                       .Tube("blue", "Blue", {2, -3, -1.25f})
                       .Exit("a", {0, 3, -1.25f})
                       .Exit("b", {2, 3, -1.25f})
                       .Pair("red", "a")
                       .Pair("red", "b")
                       .Instantiate();
    ASSERT_NE(level, nullptr);
    // Only red was given to Pair, so it is entry 0 although blue was built too.
    Tube* red = level->Tubes()[0];
    TubeExit* exit = nullptr;
    ASSERT_TRUE(level->TryGetExit(red, exit));
    EXPECT_EQ(exit->gameObject()->name(), "a");

    // The blue tube is in the level but not listed: no exit, and no exit is correct for it.
    Tube* blue = nullptr;
    // Blue is missing from Tubes(), so it has to be found among the live objects.
    for (Tube* t : engine::FindObjectsOfType<Tube>())
        if (t->TubeColor() == TubeColors::Blue) blue = t;
    ASSERT_NE(blue, nullptr);
    exit = ExitOf(level, red);  // a stale value must be cleared
    EXPECT_FALSE(level->TryGetExit(blue, exit));
    EXPECT_EQ(exit, nullptr);
    EXPECT_FALSE(blue->CheckTubeExitCorrectness(blue, ExitOf(level, red)));
    EXPECT_FALSE(level->TryGetExit(nullptr, exit));
}

TEST_F(LevelTest, ExitCorrectnessIsTheLevelsPairingNotTheLook) {
    Level* level = ThreeTubes();
    auto tubes = level->Tubes();
    EXPECT_TRUE(tubes[0]->CheckTubeExitCorrectness(tubes[0], ExitOf(level, tubes[0])));
    // Every exit comes from the same template, yet another tube's exit is wrong.
    EXPECT_FALSE(tubes[0]->CheckTubeExitCorrectness(tubes[0], ExitOf(level, tubes[1])));
    EXPECT_FALSE(tubes[0]->CheckTubeExitCorrectness(tubes[0], nullptr));
}

TEST_F(LevelTest, SetNumberIgnoresValuesBelowOne) {
    Level* level = LevelBuilder().Number(7).Instantiate();
    EXPECT_EQ(level->Number(), 7);  // the template's number, from the moment it exists
    for (int ignored : {0, -1}) {
        level->SetNumber(ignored);
        EXPECT_EQ(level->Number(), 7);
    }
    // 1 is the lowest accepted number, so 0 and 1 mark both sides of the limit.
    level->SetNumber(1);
    EXPECT_EQ(level->Number(), 1);
}

TEST(LevelProgress, IsTheUnclampedFractionBetweenItsBounds) {
    struct Case {
        float current, min, max, progress;
    };
    // Progress is (current - min) / (max - min): 3 between 2 and 4 gives 1 / 2 = 0.5, while 15
    // between 0 and 10 gives 1.5 and -5 gives -0.5.
    for (const Case& c : {Case{5, 0, 10, 0.5f}, Case{15, 0, 10, 1.5f}, Case{-5, 0, 10, -0.5f}, Case{3, 2, 4, 0.5f}}) {
        LevelProgress p(c.current, c.min, c.max);
        EXPECT_FLOAT_EQ(p.Progress(), c.progress);
    }
}
