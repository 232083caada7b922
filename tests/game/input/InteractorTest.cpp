/*
 * Checks how an obstacle is picked up, dragged and let go by pointer, and which events are claimed
 * along the way. World points are turned into screen positions by ObstacleTestScene, whose Press
 * and Drag call the interactor directly and return its claim, while Release goes through the
 * router. The last test sends the press through the router too, to see that the claim is passed
 * on.
 */
#include "game/input/Interactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/input/ObstacleTestScene.h"

using namespace obstacletest;

namespace {

class InteractorTest : public ::testing::Test {
protected:
    InteractorTest() {
        block = scene.AddBlock(Vector3(0, 0, 0), Vector3(1.5f, 1, 1.5f));
        scene.Frames(1);
    }
    ObstacleTestScene scene;
    Draggable* block = nullptr;
};

TEST_F(InteractorTest, APressOnAnObstacleTakesHoldOfItAndClaimsTheEvent) {
    std::vector<std::string> seen;
    auto grabbed = block->Grabbed.Add([&](Interactable*) { seen.push_back("grabbed"); });
    auto released = block->Released.Add([&](Interactable*) { seen.push_back("released"); });
    EXPECT_TRUE(scene.Press(Vector3(0.2f, 0.1f, 0)));
    EXPECT_EQ(scene.interactor->Current(), block);
    scene.Release();
    EXPECT_EQ(scene.interactor->Current(), nullptr);
    // Comparing the whole list checks the order and that neither event fired twice.
    EXPECT_EQ(seen, std::vector<std::string>({"grabbed", "released"}));
}

TEST_F(InteractorTest, APressOnEmptyGroundIsNotClaimed) {
    EXPECT_FALSE(scene.Press(Vector3(4, 4, 0)));
    EXPECT_EQ(scene.interactor->Current(), nullptr);
}

TEST_F(InteractorTest, ASecondPressWhileAnObstacleIsHeldIsNotClaimed) {
    ASSERT_TRUE(scene.Press(Vector3(0, 0, 0)));
    // This point is still on the block, whose half length is 0.75, so the refusal comes from the
    // hold and not from missing it.
    EXPECT_FALSE(scene.Press(Vector3(0.3f, 0, 0)));
    EXPECT_EQ(scene.interactor->Current(), block);
}

TEST_F(InteractorTest, DragsAreFedToTheHeldObstacleOnThePlaneOfThePress) {
    // The block is 1.5 deep and centred at zero, so z = -0.75 is the face turned to the camera.
    ASSERT_TRUE(scene.Press(Vector3(0, 0, -0.75f)));
    // The pointer moves 1.2 along the board: the block follows along its axis.
    EXPECT_TRUE(scene.Drag(Vector3(1.2f, 0.4f, -0.75f)));
    scene.Frames(1);
    EXPECT_NEAR(block->Body()->position().x, 1.2f, 1e-3f);
    scene.Release();
    EXPECT_FALSE(scene.Drag(Vector3(2, 0, -0.75f)));  // let go: drags pass on
}

TEST_F(InteractorTest, ThroughTheRouterAPressOnAnObstacleIsNotOfferedToTheSystemsBehind) {
    int interactions = 0;
    auto counted = scene.router->UserInteracted.Add([&] { ++interactions; });
    auto e = scene.At(Vector3(0, 0, -0.75f));
    scene.router->OnPointerDown(e);
    // The router counts an interaction for a claimed press, so one means the interactor's claim
    // reached it.
    EXPECT_EQ(interactions, 1);
    EXPECT_EQ(scene.interactor->Current(), block);
    scene.router->OnPointerUp(e);
    EXPECT_EQ(scene.interactor->Current(), nullptr);
}

}  // namespace
