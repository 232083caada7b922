#include "apps/tools/LevelSolver.h"

#include <gtest/gtest.h>

#include "apps/tools/DifficultyScore.h"
#include "apps/tools/SimulatedPlayer.h"

namespace {

TEST(LevelSolverTest, SolvesAOneTubeLevelAndTracesItsWay) {
    LevelSolver solver(FramePacing::Steady(60));
    ASSERT_TRUE(solver.ok());
    const LevelVerdict verdict = solver.Solve("content/levels/Tutorial1.json");
    EXPECT_TRUE(verdict.solved);
    EXPECT_EQ(verdict.tubes, 1);
    EXPECT_EQ(verdict.order, std::vector<int>{0});
    EXPECT_EQ(verdict.failedOrders, 0);
    EXPECT_TRUE(verdict.moves.empty());
    EXPECT_EQ(verdict.OrderText(), "0");
    // Straight up the board: a few units, no turn, nothing near.
    EXPECT_GT(verdict.solution.pathLength, 3.0f);
    EXPECT_EQ(verdict.solution.turns, 0);
    EXPECT_GT(verdict.solution.narrowestClearance, 0.5f);
    EXPECT_GT(verdict.searchSeconds, 0.0);
}

TEST(LevelSolverTest, CountsTheOrdersThatFailWhenEveryOrderIsPlayed) {
    // Red's exit lies in green's corridor: green must go first.
    LevelSolver solver(FramePacing::Steady(60));
    solver.everyOrder = true;
    std::vector<std::string> listed;
    solver.onOrder = [&listed](const std::string& line) { listed.push_back(line); };
    const LevelVerdict verdict = solver.Solve("content/levels/Level6.json");
    ASSERT_TRUE(verdict.solved);
    EXPECT_EQ(verdict.orders, 2);
    EXPECT_EQ(verdict.failedOrders, 1);
    EXPECT_EQ(verdict.order, (std::vector<int>{1, 0}));
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_FALSE(verdict.failures.empty());
}

TEST(LevelSolverTest, MovesAnObstacleWhenSteeringAloneFails) {
    LevelSolver solver(FramePacing::Steady(60));
    const LevelVerdict verdict = solver.Solve("content/levels/Tutorial4.json");
    ASSERT_TRUE(verdict.solved);
    ASSERT_EQ(verdict.moves.size(), 1u);
    EXPECT_EQ(verdict.movesBeforeTube, 0);
    EXPECT_EQ(verdict.MovesText(), verdict.moves[0] + " before tube 0");
    EXPECT_EQ(verdict.failedOrders, 1);  // the one plain order
}

TEST(LevelSolverTest, AnUnsolvableLevelSaysWhyAndABadFileIsNoLevel) {
    LevelSolver solver(FramePacing::Steady(60));
    const LevelVerdict verdict = solver.Solve("tests/apps/levels/WrongWayBlock.json");
    EXPECT_FALSE(verdict.solved);
    EXPECT_EQ(verdict.OrderText(), "-");
    EXPECT_FALSE(verdict.failures.empty());

    std::string error;
    EXPECT_EQ(LevelSolver::LoadLevelFile("tests/apps/levels/NoSuchLevel.json", error), nullptr);
    EXPECT_NE(error.find("NoSuchLevel.json"), std::string::npos);
    const LevelVerdict none = solver.Solve("tests/apps/levels/NoSuchLevel.json");
    EXPECT_FALSE(none.solved);
    EXPECT_EQ(none.tubes, 0);
}

TEST(LevelSolverTest, PacingIsDescribedAsLevelCheckPrintsIt) {
    EXPECT_EQ(FramePacing::Steady(60).Describe(), "60 frames a second");
    EXPECT_EQ(FramePacing::Steady(4).Describe(), "4 frames a second");
    EXPECT_EQ(FramePacing::Uneven(2).Describe(), "uneven frames (seed 2)");
}

TEST(LevelSolverTest, PlaysAGivenPlanAndReportsWhereItFailed) {
    LevelSolver solver(FramePacing::Steady(60));
    std::string error;
    const auto level = LevelSolver::LoadLevelFile("content/levels/Level6.json", error);
    ASSERT_NE(level, nullptr);
    const LevelAttempt wrong = solver.Play(level, LevelPlan{{0, 1}, {}, 0});
    EXPECT_FALSE(wrong.completed);
    EXPECT_LT(wrong.reached, 2u);
    EXPECT_FALSE(wrong.why.empty());
    const LevelAttempt right = solver.Play(level, LevelPlan{{1, 0}, {}, 0});
    EXPECT_TRUE(right.completed);
    EXPECT_EQ(right.reached, 2u);
    EXPECT_GT(right.seconds, 0.0);
    EXPECT_EQ(solver.TubeCount(level), 2);
    EXPECT_EQ(solver.ExitDistances(level).size(), 2u);
}

TEST(SimulatedPlayerTest, IsSeededAndNeedsMoreTriesWhereTheOrderMatters) {
    LevelSolver solver(FramePacing::Steady(60));
    std::string error;
    const auto easy = LevelSolver::LoadLevelFile("content/levels/Tutorial1.json", error);
    const auto ordered = LevelSolver::LoadLevelFile("content/levels/Level6.json", error);
    const PlayerResult first = SimulatedPlayer(7).Play(solver, easy);
    const PlayerResult again = SimulatedPlayer(7).Play(solver, easy);
    EXPECT_TRUE(first.solved);
    EXPECT_EQ(first.attempts, 1);
    EXPECT_EQ(first.seconds, again.seconds);
    // Its hand is slower than the planner's: the seconds exceed the straight drive's.
    EXPECT_GT(first.seconds, SimulatedPlayer::LookSeconds + 1.0);
    const PlayerResult puzzled = SimulatedPlayer(7).Play(solver, ordered);
    EXPECT_TRUE(puzzled.solved);
    EXPECT_GT(puzzled.attempts, 1);
    EXPECT_GT(puzzled.seconds, first.seconds + SimulatedPlayer::RestartSeconds);
}

TEST(DifficultyScoreTest, TheFirstTutorialLevelScoresAboutOne) {
    LevelSolver solver(FramePacing::Steady(60));
    std::string error;
    const LevelDifficulty d = DifficultyScore::Measure(solver, LevelSolver::LoadLevelFile("content/levels/Tutorial1.json", error));
    EXPECT_TRUE(d.solved);
    EXPECT_TRUE(d.playerSolved);
    EXPECT_NEAR(d.score, 1.0, 0.25);
}

TEST(DifficultyScoreTest, TheScaleRunsFromOneToTenOnItsAnchors) {
    EXPECT_DOUBLE_EQ(DifficultyScore::Scaled(DifficultyScore::RawAtOne), 1.0);
    EXPECT_NEAR(DifficultyScore::Scaled(DifficultyScore::RawAtTen), 10.0, 1e-9);
    EXPECT_LT(DifficultyScore::Scaled(10), DifficultyScore::Scaled(20));
    EXPECT_EQ(DifficultyScore::Scaled(0), 0.0);
    EXPECT_EQ(DifficultyScore::Scaled(0.01), 0.0);  // never below zero
}

TEST(DifficultyScoreTest, EachFigureAddsItsWeight) {
    LevelDifficulty base;
    base.playerSeconds = 10;
    base.narrowestClearance = 1.0f;
    const double plain = DifficultyScore::Raw(base);
    EXPECT_DOUBLE_EQ(plain, 10.0);
    struct Case {
        const char* what;
        void (*change)(LevelDifficulty&);
        double added;
    };
    const Case cases[] = {
        {"a turn", [](LevelDifficulty& d) { d.turns = 3; }, 3 * DifficultyScore::PerTurn},
        {"failed orders", [](LevelDifficulty& d) { d.failedOrders = 2; }, 2 * DifficultyScore::PerFailedOrder},
        {"obstacle moves", [](LevelDifficulty& d) { d.obstacleMoves = 2; }, 2 * DifficultyScore::PerObstacleMove},
        {"as tight as it gets", [](LevelDifficulty& d) { d.narrowestClearance = 0.0f; }, DifficultyScore::Tight},
        {"half way to tight", [](LevelDifficulty& d) { d.narrowestClearance = 0.25f; }, DifficultyScore::Tight / 2},
        {"roomy enough", [](LevelDifficulty& d) { d.narrowestClearance = DifficultyScore::RoomyFrom; }, 0.0},
    };
    for (const Case& c : cases) {
        LevelDifficulty d = base;
        c.change(d);
        EXPECT_NEAR(DifficultyScore::Raw(d) - plain, c.added, 1e-6) << c.what;
    }
}

}  // namespace
