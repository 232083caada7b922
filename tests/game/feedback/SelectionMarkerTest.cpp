/*
 * Exercises the halo that marks the selected tube, using a real selection system and a marker
 * wired up by hand. The fixture builds a level with two tubes, red and blue, and hangs the halo
 * under the marker's object. The tests change the selection or drive a tube, step the game, then
 * read the halo's position, colour and scale. A step comes between each change and its check,
 * because the marker is read as it stands after a frame. The last test swaps the fixture's level
 * for the first one of the catalogue, where the tube can be driven into its exit.
 */
#include "game/feedback/SelectionMarker.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/data/Instantiate.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/input/TubeController.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/support/LevelBuilder.h"

namespace {

using engine::Vector3;
using gametest::LevelBuilder;
namespace math = engine::math;

class SelectionMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.engine.GetSystem<engine::PhysicsWorld>();
        LevelBuilder::AddSkinSystem();
        level = LevelBuilder()
                    .Tube("red", "Red", {-2, -3, -1.25f})
                    .Tube("blue", "Blue", {2, -3, -1.25f})
                    .Exit("exitRed", {-2, 3, -1.25f})
                    .Exit("exitBlue", {2, 3, -1.25f})
                    .Pair("red", "exitRed")
                    .Pair("blue", "exitBlue")
                    .Instantiate();
        ASSERT_TRUE(level);
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Marker");
        selection = go->AddComponent<TubeSelectionSystem>();
        auto* haloObject = engine::GameObject::Create("Halo", go->transform());
        halo = haloObject->AddComponent<engine::MeshRenderer>();
        marker = go->AddComponent<SelectionMarker>();
        // The marker gets its selection and halo before its root is handed to the batch, so it is
        // fully wired by the time the batch takes over.
        marker->SetUp(selection, halo);
        batch.AddRoot(go);
    }

    gametest::GameContext ctx;
    Level* level = nullptr;
    TubeSelectionSystem* selection = nullptr;
    engine::MeshRenderer* halo = nullptr;
    SelectionMarker* marker = nullptr;
};

TEST_F(SelectionMarkerTest, MarksOnlyTheSelectedTubeAndFollowsItsHeadInItsColour) {
    ctx.Step();
    EXPECT_FALSE(marker->IsShown()) << "nothing selected";
    // There is no Deselect between the two passes, so the second one also proves that the halo
    // moves from the red tube to the blue one and changes colour on the way.
    for (Tube* tube : level->Tubes()) {
        selection->Select(tube);
        tube->Input()->SetInput(Vector3(0, 0.3f, 0));  // the head moves; the halo keeps up
        ctx.Step();
        ASSERT_TRUE(marker->IsShown());
        const Vector3 offset = halo->transform()->position() - tube->Head()->Position();
        // Projecting on the plane across z drops the depth, so this compares x and y alone; the
        // sign of the depth is checked on its own next.
        EXPECT_LT(math::Magnitude(math::ProjectOnPlane(offset, Vector3(0, 0, 1))), 1e-3f) << tube->gameObject()->name();
        EXPECT_GT(offset.z, 0.0f) << "behind the head, seen from the camera";
        const engine::Color c = halo->sharedMaterial()->color();
        EXPECT_NEAR(c.r, tube->Color().r, 1e-4f);
        EXPECT_NEAR(c.b, tube->Color().b, 1e-4f);
        EXPECT_LT(c.a, 1.0f) << "a soft halo";
    }
    selection->Deselect();
    ctx.Step();
    EXPECT_FALSE(marker->IsShown());
}

TEST_F(SelectionMarkerTest, BreathesGentlyOverTime) {
    selection->Select(level->Tubes()[0]);
    // Both start outside the expected range, so the first frame replaces them. A halo that never
    // changed size would end with a spread of 0 and fail.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 120; ++i) {
        ctx.Step();
        const float scale = halo->transform()->localScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_GT(largest - smallest, 0.05f);
    EXPECT_LT(largest, 1.3f);
}

TEST_F(SelectionMarkerTest, AConnectedTubeIsNoLongerMarked) {
    // Level 1 as the catalogue has it: one tube, its exit straight ahead over the board.
    engine::Object::DestroyImmediate(level->gameObject());
    auto catalogue = LevelContainer::Load();
    ASSERT_TRUE(catalogue);
    // The fixture's level pointer is stale from here on, so the rest of the test goes through
    // first only.
    Level* first = engine::Instantiate<Level>(catalogue->Levels().at(0));
    ASSERT_TRUE(first);
    Tube* tube = first->Tubes().at(0);
    selection->Select(tube);
    ctx.Step();
    ASSERT_TRUE(marker->IsShown());
    // The limit of 600 frames, 10 seconds at 1/60 s each, keeps a tube that never arrives from
    // hanging the test; the assertion after the loop tells the two endings apart.
    for (int i = 0; i < 600 && !tube->IsConnectedToExit(); ++i) {
        TubeController::Drive(*tube, engine::Vector2(0, 1), 1.0f / 60.0f, 3.0f);
        ctx.Step();
    }
    ASSERT_TRUE(tube->IsConnectedToExit());
    // The marker gets one more frame to notice the connection. The test itself never deselects the
    // tube.
    ctx.Step();
    EXPECT_FALSE(marker->IsShown());
}

}  // namespace
