#include "game/input/Draggable.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/input/ObstacleTestScene.h"

using namespace obstacletest;

namespace {

// A block 1.5 long at the origin sliding along X, a wall whose face is at x = 2 and, further
// out, a thin wall 0.05 thick whose face is at x = 5.
class DraggableTest : public ::testing::Test {
protected:
    DraggableTest() {
        scene.AddWall(Vector3(-6, 0, 0), Vector3(0.5f, 3, 2));
        block = scene.AddBlock(Vector3(0, 0, 0), Vector3(1.5f, 1, 1.5f));
    }
    // One drag of the pointer by `by` from where it was pressed, applied by a physics step.
    float DragBy(const Vector3& by, const Vector3& from = Vector3(0, 0, -0.75f)) {
        block->OnFirstClick(from);
        block->OnDragged(from + by);
        scene.Frames(2);  // at 60 frames a second not every frame has a physics step
        return block->Body()->position().x;
    }

    ObstacleTestScene scene;
    Draggable* block = nullptr;
};

TEST_F(DraggableTest, HalfItsLengthAlongItsAxisIsTheHalfExtent) { EXPECT_FLOAT_EQ(block->HalfExtent(), 0.75f); }

struct SlideCase {
    const char* what;
    float wallFace;  // where the obstacle's near face is (none when 0)
    float wallThickness;
    float drag;
    float endsAt;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.what; }


class DraggableSlideTest : public DraggableTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(DraggableSlideTest, SlidesByTheDragUntilItsFaceMeetsAnObstacle) {
    const SlideCase& c = GetParam();
    if (c.wallFace != 0)
        scene.AddWall(Vector3(c.wallFace + c.wallThickness * 0.5f, 0, 0), Vector3(c.wallThickness, 3, 2));
    scene.Frames(1);
    EXPECT_NEAR(DragBy(Vector3(c.drag, 0, 0)), c.endsAt, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, DraggableSlideTest,
    ::testing::Values(SlideCase{"short of the wall: the whole drag", 2.0f, 0.5f, 1.0f, 1.0f},
                      SlideCase{"past the wall: flush with its face", 2.0f, 0.5f, 3.0f, 1.25f},
                      SlideCase{"exactly to the face", 2.0f, 0.5f, 1.25f, 1.25f},
                      SlideCase{"away from the wall: free", 2.0f, 0.5f, -2.0f, -2.0f},
                      SlideCase{"a thin wall is not skipped by a long drag", 5.0f, 0.05f, 9.0f, 4.25f},
                      SlideCase{"nothing in the way", 0.0f, 0.0f, 3.5f, 3.5f}));

TEST_F(DraggableTest, AlreadyFlushItStaysPutWhenDraggedIntoTheWall) {
    scene.AddWall(Vector3(1.0f, 0, 0), Vector3(0.5f, 3, 2));  // face at 0.75, touching the block
    scene.Frames(1);
    EXPECT_NEAR(DragBy(Vector3(1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(DragBy(Vector3(-1, 0, 0)), -1.0f, 1e-3f);
}

TEST_F(DraggableTest, OnlyThePointersTravelAlongTheAxisMovesIt) {
    EXPECT_NEAR(DragBy(Vector3(1.0f, 2.0f, 0)), 1.0f, 1e-3f);
    EXPECT_NEAR(block->Body()->position().y, 0.0f, 1e-4f);
}

// Two drags before the physics step applies the first still add up.
TEST_F(DraggableTest, EachDragCountsFromThePreviousPointerPoint) {
    const Vector3 press(0, 0, -0.75f);
    block->OnFirstClick(press);
    block->OnDragged(press + Vector3(0.5f, 0, 0));
    block->OnDragged(press + Vector3(0.8f, 0, 0));
    scene.Frames(2);
    EXPECT_NEAR(block->Body()->position().x, 0.8f, 1e-3f);
}

TEST_F(DraggableTest, TheMovementSoundIsAskedForAtMostOncePerSecondAndOnlyForANoticeableSlide) {
    int slid = 0;
    auto subscription = block->Slid.Add([&](Draggable*) { ++slid; });
    scene.Frames(70);  // game time past the first second
    DragBy(Vector3(0.1f, 0, 0));  // too short
    EXPECT_EQ(slid, 0);
    DragBy(Vector3(0.5f, 0, 0));
    EXPECT_EQ(slid, 1);
    DragBy(Vector3(0.5f, 0, 0));  // within the second
    EXPECT_EQ(slid, 1);
    scene.Frames(61);
    DragBy(Vector3(0.5f, 0, 0));
    EXPECT_EQ(slid, 2);
}

TEST_F(DraggableTest, ContactsNeverLeaveItMoving) {
    block->Body()->SetVelocity(Vector3(3, 0, 0));
    scene.Frames(2);
    EXPECT_NEAR(block->Body()->position().x, 0.0f, 0.1f);
    EXPECT_EQ(block->Body()->velocity(), Vector3(0));
}

}  // namespace
