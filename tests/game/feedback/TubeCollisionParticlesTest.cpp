#include "game/feedback/TubeCollisionParticles.h"

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "tests/game/support/GameContext.h"

namespace {

// The real game scene with its particles component, on level 2 (a wall between the tube and
// its exit).
class TubeCollisionParticlesTest : public ::testing::Test {
protected:
    TubeCollisionParticlesTest() {
        engine::Camera::SetScreenSize(1080, 1920);
        Statistics::SetCurrentLevelNumber(gametest::GameContext::CatalogueIndexOf("levels/Level2.json"));
        ok = ctx.LoadScene(1);
        ctx.Step(2);
        particles = ctx.engine.FindObjectOfType<TubeCollisionParticles>();
        auto* manager = ctx.engine.FindObjectOfType<LevelManager>();
        tube = manager && manager->CurrentLevel() ? manager->CurrentLevel()->Tubes().at(0) : nullptr;
    }
    // Drives the tube straight on until its head hits something.
    bool DriveIntoTheWall() {
        return ctx.StepUntil([&] {
            if (!tube->Input()->IsBlocked()) tube->Input()->SetInput(tube->Movement()->HeadDirection() * 0.05f);
            return tube->Movement()->IsForced();
        });
    }

    gametest::GameContext ctx;
    bool ok = false;
    TubeCollisionParticles* particles = nullptr;
    Tube* tube = nullptr;
};

TEST_F(TubeCollisionParticlesTest, AHitMakesABurstAndATrailThatEndsWithThePushBack) {
    ASSERT_TRUE(ok && particles && tube);
    ASSERT_TRUE(DriveIntoTheWall());
    ctx.Step(1);
    EXPECT_EQ(particles->LiveBursts(), 1);
    EXPECT_EQ(particles->LiveTrails(), 1);
    ASSERT_TRUE(ctx.StepUntil([&] { return !tube->Movement()->IsForced(); }));
    ctx.Step(2);
    EXPECT_EQ(particles->LiveTrails(), 0);
    ctx.Step(60);  // past the burst's own duration
    EXPECT_EQ(particles->LiveBursts(), 0);
}

TEST_F(TubeCollisionParticlesTest, TwoQuickHitsMakeTwoBurstsAndTwoTrails) {
    ASSERT_TRUE(ok && particles && tube);
    ASSERT_TRUE(DriveIntoTheWall());
    // A second contact while the tube is still being pushed back.
    engine::Collision again;
    tube->CollidedWithObstacle.Raise(again);
    ctx.Step(1);
    EXPECT_EQ(particles->LiveBursts(), 2);
    EXPECT_EQ(particles->LiveTrails(), 2);
    ASSERT_TRUE(ctx.StepUntil([&] { return !tube->Movement()->IsForced(); }));
    ctx.Step(2);
    EXPECT_EQ(particles->LiveTrails(), 0);
}

}  // namespace
