/*
 * Completes a level in the real scene and never calls LoadLevel itself, so the next level has to
 * come from the scene's own timing. The pause must outlast 60 steps and end within the 60 after
 * that.
 */
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "tests/game/support/GameContext.h"

TEST(LevelStarter, ACompletedLevelIsFollowedByTheNextAfterAPause) {
    gametest::GameContext ctx;
    ASSERT_TRUE(ctx.LoadScene(1));
    ASSERT_TRUE(ctx.StepUntil([&] { return ctx.log.Contains("Level 1 loaded"); }, 10));
    auto* manager = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CurrentLevel(), nullptr);

    manager->CurrentLevel()->Complete();
    // The stored level moves from 1 to 2 inside Complete, so the pause delays the load but not the
    // progress.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 1), 2);
    ctx.Step(60);  // one second: still enjoying the finished level
    EXPECT_FALSE(ctx.log.Contains("Level 2 loaded"));
    ASSERT_TRUE(ctx.StepUntil([&] { return ctx.log.Contains("Level 2 loaded"); }, 60));
    EXPECT_EQ(ctx.log.Count("Level 2 loaded"), 1u);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 2);
}
