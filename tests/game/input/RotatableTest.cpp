#include "game/input/Rotatable.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "tests/game/input/ObstacleTestScene.h"

using namespace obstacletest;

namespace {

// Turns a bar by `degrees` from its rest pose without asking its limits.
void TurnFromRest(Rotatable* bar, float degrees) {
    bar->OnFirstClick(Vector3(0, 2, 0));
    const float r = degrees * 3.14159265f / 180.0f;
    bar->OnDragged(Vector3(-2 * std::sin(r), 2 * std::cos(r), 0));
}

struct ClampCase {
    const char* what;
    bool clockwise;
    float at;        // the bar's turn from rest, degrees
    float proposed;
    float allowed;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.what; }


class RotatableClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(RotatableClampTest, KeepsTheTurnWithinAHalfTurnInItsDirection) {
    const ClampCase& c = GetParam();
    ObstacleTestScene scene;
    Rotatable* bar = scene.AddBar(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, c.clockwise);
    // Put the bar where the case starts by turning its transform about the pivot.
    bar->transform()->SetPositionAndRotation(math::AngleAxis(c.at, Vector3(0, 0, 1)) * bar->transform()->position(),
                                             math::AngleAxis(c.at, Vector3(0, 0, 1)) * bar->transform()->rotation());
    EXPECT_NEAR(bar->Clamp(c.proposed), c.allowed, 1e-2f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RotatableClampTest,
    ::testing::Values(ClampCase{"counter-clockwise at rest, turned back: nothing", false, 0, -30, 0},
                      ClampCase{"counter-clockwise at 170, on by 30: the last 10", false, 170, 30, 10},
                      ClampCase{"counter-clockwise at 90, on by 30: all of it", false, 90, 30, 30},
                      ClampCase{"counter-clockwise at 90, back by 120: back to rest", false, 90, -120, -90},
                      ClampCase{"clockwise at rest, turned the other way: nothing", true, 0, 30, 0},
                      ClampCase{"clockwise at -170, on by -30: the last 10", true, -170, -30, -10},
                      ClampCase{"clockwise at -90, back by 120: back to rest", true, -90, 120, 90},
                      ClampCase{"clockwise at -150, on by -160: an overshoot past -270 returns to rest", true, -150,
                                -160, 150}));

TEST(Rotatable, ADragTurnsTheBarByTheAngleThePointerSweptAroundThePivot) {
    ObstacleTestScene scene;
    Rotatable* bar = scene.AddBar(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, false);
    TurnFromRest(bar, 10);
    EXPECT_NEAR(bar->CurrentAngle(), 10, 1e-2f);
    // It turns about the pivot: the far end moved, the pivot stayed.
    EXPECT_NEAR(bar->transform()->position().x, -1.5f * std::sin(10 * 3.14159265f / 180), 1e-3f);
}

TEST(Rotatable, ABarWhoseNextDegreeWouldHitAnObstacleStopsAtTheLastFreeStep) {
    ObstacleTestScene scene;
    // At rest it points up; a wall to the left stops it after roughly 45 degrees.
    Rotatable* bar = scene.AddBar(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, false);
    scene.AddWall(Vector3(-2.6f, 1.5f, 0), Vector3(1, 3, 2));
    scene.Frames(1);
    TurnFromRest(bar, 80);
    const float stopped = bar->CurrentAngle();
    EXPECT_GT(stopped, 20);
    EXPECT_LT(stopped, 80);
    EXPECT_FALSE(bar->CollidesAfterTurn(0));
    EXPECT_TRUE(bar->CollidesAfterTurn(1));
    // The rest of the drag was dropped: dragging on from there gets no further.
    bar->OnDragged(Vector3(-2, -0.5f, 0));
    EXPECT_NEAR(bar->CurrentAngle(), stopped, 1e-3f);
}

TEST(Rotatable, AFastDragCannotCarryTheBarThroughAThinObstacle) {
    ObstacleTestScene scene;
    Rotatable* bar = scene.AddBar(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, false);
    scene.AddWall(Vector3(-1.5f, 1.5f, 0), Vector3(3, 0.05f, 2));  // a sliver at 45 degrees' reach
    scene.Frames(1);
    TurnFromRest(bar, 150);  // one drag, far past the sliver
    EXPECT_LT(bar->CurrentAngle(), 90);
}

TEST(Rotatable, TheTurnSoundIsAskedForOnTheFirstDragAndWhenTheDirectionReverses) {
    ObstacleTestScene scene;
    Rotatable* bar = scene.AddBar(Vector3(0, 0, 0), Vector3(0, 1, 0), 3, false);
    int changes = 0;
    auto subscription = bar->TurnDirectionChanged.Add([&](Rotatable*) { ++changes; });
    bar->OnFirstClick(Vector3(0, 2, 0));
    bar->OnDragged(Vector3(-0.2f, 2, 0));
    EXPECT_EQ(changes, 1);
    bar->OnDragged(Vector3(-0.4f, 2, 0));
    EXPECT_EQ(changes, 1);
    bar->OnDragged(Vector3(-0.1f, 2, 0));
    EXPECT_EQ(changes, 2);
}

}  // namespace
