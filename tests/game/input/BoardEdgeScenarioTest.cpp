// The board's edge stops a head as a wall does: the first level (no walls round it) played on
// phone and desktop screens through the pointer router, the joystick held past the rim.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/tube/BoardEdges.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct EdgeCase {
    const char* name;
    int width, height;
    Vector2 direction;  // on the screen, y up
};

class BoardEdgeScenarioTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    gametest::GameContext ctx;
};

Vector2 ScreenOf(const Vector3& world) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

TEST_P(BoardEdgeScenarioTest, AHeadHeldPastTheRimStopsOnTheBoardAndStaysOnScreen) {
    const EdgeCase& c = GetParam();
    engine::Camera::SetScreenSize(c.width, c.height);
    Statistics::SetCurrentLevelNumber(0);
    ASSERT_TRUE(ctx.LoadScene(1));
    ctx.Step(2);
    auto* manager = ctx.engine.FindObjectOfType<LevelManager>();
    ASSERT_TRUE(manager && manager->CurrentLevel());
    Level* level = manager->CurrentLevel();
    // The drawn board: the ground's slab, not its larger floor collider.
    engine::Bounds board;
    bool hasBoard = false;
    for (auto* filter : level->gameObject()->GetComponentsInChildren<engine::MeshFilter>())
        if (filter->gameObject()->name() == "Board" && filter->mesh()) {
            const engine::Bounds local = filter->mesh()->bounds();
            const Vector3 centre = filter->transform()->position();
            board = {centre + local.min, centre + local.max};
            hasBoard = true;
        }
    ASSERT_TRUE(hasBoard);
    if (auto* edges = level->gameObject()->GetComponentInChildren<BoardEdges>()) {
        EXPECT_EQ(edges->Edges().size(), 4u);
        engine::Bounds laid;
        ASSERT_TRUE(edges->BoardBounds(laid));
        EXPECT_NEAR(glm::length(laid.min - board.min) + glm::length(laid.max - board.max), 0.0f, 1e-3f);
    }

    // The whole board is on the screen.
    for (const Vector3& corner : {board.min, board.max, Vector3(board.min.x, board.max.y, board.min.z),
                                  Vector3(board.max.x, board.min.y, board.min.z)}) {
        const Vector2 s = ScreenOf(corner);
        EXPECT_TRUE(s.x >= 0 && s.x <= c.width && s.y >= 0 && s.y <= c.height)
            << "board corner (" << corner.x << ", " << corner.y << ") at " << s.x << ", " << s.y;
    }

    Tube* tube = level->Tubes().at(0);
    int bumps = 0;
    auto bumped = tube->CollidedWithObstacle.Add([&](const engine::Collision&) { ++bumps; });
    auto& events = engine::ui::EventSystem::current();
    const float range = 160.0f * std::min(c.width / 1080.0f, c.height / 1920.0f);
    const Vector2 press(c.width * 0.5f, c.height * 0.3f);
    events.PointerDown(0, press);
    ctx.Step();
    // Out of the anchor first (only straight out moves a tube there), then at the rim.
    for (int i = 1; i <= 4; ++i) {
        events.PointerMove(0, press + Vector2(0, range * static_cast<float>(i) / 4.0f));
        ctx.Step();
    }
    ctx.Step(20);
    events.PointerMove(0, press + c.direction * range);
    // Six seconds of full deflection: far more than the board is long.
    for (int frame = 0; frame < 360; ++frame) {
        ctx.Step();
        const Vector3 head = tube->Head()->Position();
        ASSERT_TRUE(head.x > board.min.x && head.x < board.max.x && head.y > board.min.y && head.y < board.max.y)
            << "frame " << frame << ": head at (" << head.x << ", " << head.y << ") off the board";
        const Vector2 s = ScreenOf(head);
        ASSERT_TRUE(s.x >= 0 && s.x <= c.width && s.y >= 0 && s.y <= c.height)
            << "frame " << frame << ": head off the screen at " << s.x << ", " << s.y;
    }
    events.PointerUp(0, press + c.direction * range);
    ctx.Step(2);
    EXPECT_GT(bumps, 0) << "the edge pushes the head back as a wall does";
    EXPECT_FALSE(tube->IsConnectedToExit());
}

INSTANTIATE_TEST_SUITE_P(
    ScreensAndSides, BoardEdgeScenarioTest,
    ::testing::Values(EdgeCase{"Phone390Left", 390, 844, {-1, 0}}, EdgeCase{"Phone390Right", 390, 844, {1, 0}},
                      EdgeCase{"Phone360Left", 360, 640, {-1, 0.2f}}, EdgeCase{"Tall1080Right", 1080, 1920, {1, -0.2f}},
                      EdgeCase{"Wide1280Left", 1280, 800, {-1, 0}}, EdgeCase{"Wide1280UpLeft", 1280, 800, {-0.6f, 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
