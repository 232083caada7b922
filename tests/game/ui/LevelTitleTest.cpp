// The game window's title names the level that loads, also for a run that starts at a later
// catalogue entry (a replay), where only the index to load used to be set.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/ui/GameWindow.h"
#include "game/ui/SceneUI.h"
#include "tests/game/support/GameContext.h"

namespace {

struct StartCase {
    const char* name;
    int storedPlayerLevel;  // 0: a fresh store
    int index;
    const char* title;
};

class LevelTitle : public ::testing::TestWithParam<StartCase> {
protected:
    gametest::GameContext ctx;
};

TEST_P(LevelTitle, ARunStartedAtACatalogueEntryShowsThatLevelsNumber) {
    const StartCase& c = GetParam();
    engine::Camera::SetScreenSize(1080, 1920);
    if (c.storedPlayerLevel > 0) Statistics::SetPlayerLevel(c.storedPlayerLevel);
    Statistics::StartAtCatalogueIndex(c.index);
    ASSERT_TRUE(ctx.LoadScene(1));
    ctx.Step(3);
    auto* manager = ctx.engine.FindObjectOfType<LevelManager>();
    auto* ui = ctx.engine.FindObjectOfType<SceneUI>();
    ASSERT_TRUE(manager && manager->CurrentLevel() && ui && ui->GameWindow());
    EXPECT_TRUE(ctx.log.Contains("Level " + std::to_string(manager->CurrentLevel()->Number()) + " loaded"));
    EXPECT_EQ(ui->GameWindow()->CurrentLevelText()->text(), c.title);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), c.index);
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelTitle,
                         ::testing::Values(StartCase{"FreshStoreAtTheSeventhEntry", 0, 6, "LEVEL 7"},
                                           StartCase{"FreshStoreAtTheFirstEntry", 0, 0, "LEVEL 1"},
                                           StartCase{"ALaterLoopKeepsItsHigherNumber", 60, 2, "LEVEL 60"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
