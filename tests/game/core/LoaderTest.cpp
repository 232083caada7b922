/*
 * Starts from scene 0 and checks the hand-over to scene 1, where the first level loads and the
 * Loader is gone. The change completes over the following frames, so both tests step before
 * looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/data/Prefab.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Engine.h"
#include "game/core/DontDestroy.h"
#include "game/core/LevelManager.h"
#include "game/core/Loader.h"
#include "tests/game/support/GameContext.h"

TEST(Loader, FirstSceneOpensTheGameSceneAndItsFirstLevel) {
    gametest::GameContext ctx;
    ASSERT_TRUE(ctx.LoadScene(0));
    EXPECT_NE(engine::FindObjectOfType<Loader>(), nullptr);
    // Waits for a condition instead of a fixed frame count, so the exact frame in which the
    // manager appears does not matter.
    ASSERT_TRUE(ctx.StepUntil([] { return engine::FindObjectOfType<LevelManager>() != nullptr; }, 10));
    EXPECT_EQ(ctx.engine.scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(engine::FindObjectOfType<Loader>(), nullptr);
    ASSERT_TRUE(ctx.StepUntil([&] { return ctx.log.Contains("Level 1 loaded"); }, 10));
    EXPECT_TRUE(ctx.log.Contains("Level 1 loaded: 1 tube (Red)"));
    EXPECT_EQ(ctx.log.Count("Level 1 loaded"), 1u);
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(Loader, KeepAliveMarkerSurvivesTheSceneChange) {
    gametest::GameContext ctx;
    ASSERT_TRUE(ctx.LoadScene(0));
    nlohmann::json service = {{"name", "Services"}, {"components", {{{"type", "DontDestroy"}}}}};
    nlohmann::json plain = {{"name", "Plain"}};
    // Both objects exist before the scene change, and the DontDestroy component is what sets them
    // apart, so it decides which one remains.
    engine::Instantiate(std::make_shared<engine::Prefab>(service));
    engine::Instantiate(std::make_shared<engine::Prefab>(plain));
    ctx.Step(3);
    EXPECT_EQ(ctx.engine.scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_NE(ctx.engine.FindGameObject("Services"), nullptr);
    EXPECT_EQ(ctx.engine.FindGameObject("Plain"), nullptr);
}
