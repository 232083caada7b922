// The play field's templates dress themselves from gameplay data: exits take the colour of
// the tube their level pairs them with, walls take their collider's size, and the ground
// puts blob shadows on the board the player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/feedback/ColliderMesh.h"
#include "game/feedback/Eyes.h"
#include "game/feedback/ExitTint.h"
#include "game/feedback/GroundShadowPlane.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/support/LevelBuilder.h"

namespace {

using engine::Color;
using engine::Vector3;
using gametest::LevelBuilder;

constexpr float kTolerance = 1e-4f;

// Null when the exit has no child called Ring or that child has no mesh renderer, so callers can
// assert on it.
engine::MeshRenderer* RingOf(const TubeExit& exit) {
    engine::Transform* ring = exit.transform()->Find("Ring");
    return ring ? ring->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Read from the content rather than written out here, so a new neutral colour in the material file
// doesn't break the tests.
Color NeutralRing() {
    return engine::AssetDatabase::Current().Load<engine::MaterialAsset>("materials/exitRing.json")->material()->color();
}

// Compares all four channels, alpha included, and names the object and the channel that differ.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " channel " << i;
}

// An instance of a content template with overrides, as a level file would place it.
engine::GameObject* Place(const std::string& prefab, nlohmann::json overrides, const Vector3& position) {
    // Overrides and a transform belong to a child entry that names a prefab, so the template is
    // wrapped in a holder with a single child.
    nlohmann::json node = {{"name", "Holder"},
                           {"children",
                            {{{"prefab", prefab},
                              {"overrides", std::move(overrides)},
                              {"transform", {{"position", {position.x, position.y, position.z}}}}}}}};
    engine::GameObject* holder = engine::Instantiate(std::make_shared<engine::Prefab>(node));
    // Hands back the template's own object, not the holder, which stays its parent. Null when the
    // holder could not be made or came out without a child.
    return holder && holder->transform()->childCount() ? holder->transform()->GetChild(0)->gameObject() : nullptr;
}

}  // namespace

class PlayFieldLook : public ::testing::Test {
protected:
    // Runs after ctx has been built, so the engine exists by then, and before a test places its
    // level, so the tubes find the skin system when they are made.
    void SetUp() override { LevelBuilder::AddSkinSystem(); }
    gametest::GameContext ctx;
};

TEST_F(PlayFieldLook, EachExitRingTakesItsPairedTubesColourAndAnUnpairedOneStaysNeutral) {
    Level* level = LevelBuilder()
                       .Tube("red", "Red", {-2, -3, -1.25f})
                       .Tube("blue", "Blue", {2, -3, -1.25f})
                       .Exit("exitRed", {2, 3, -1.25f})  // across from its tube: colour, not place, pairs
                       .Exit("exitBlue", {-2, 3, -1.25f})
                       .Exit("spare", {0, 0, -1.25f})
                       .Pair("red", "exitRed")
                       .Pair("blue", "exitBlue")
                       .Instantiate();
    ASSERT_TRUE(level);
    ctx.Step();
    const engine::MaterialPtr& shared =
        engine::AssetDatabase::Current().Load<engine::MaterialAsset>("materials/exitRing.json")->material();
    for (Tube* tube : level->Tubes()) {
        TubeExit* exit = nullptr;
        ASSERT_TRUE(level->TryGetExit(tube, exit) && exit);
        engine::MeshRenderer* ring = RingOf(*exit);
        ASSERT_TRUE(ring) << exit->gameObject()->name();
        // The ring must match the tube the level pairs with the exit. Taking the nearest tube's
        // colour would fail, as each exit stands on the other tube's side.
        ExpectColor(ring->sharedMaterial()->color(), tube->Color(), exit->gameObject()->name());
        // Tinting works on the ring's own copy, never on the shared asset.
        EXPECT_NE(ring->sharedMaterial().get(), shared.get());
    }
    // No tube leads to this exit, so it can't come from TryGetExit and is looked up by name.
    engine::Transform* spare = level->transform()->Find("spare");
    ASSERT_TRUE(spare);
    engine::MeshRenderer* spareRing = RingOf(*spare->gameObject()->GetComponent<TubeExit>());
    ASSERT_TRUE(spareRing);
    // Compares the material object itself: a ring that was never tinted still uses the asset's
    // material and has no copy of its own.
    EXPECT_EQ(spareRing->sharedMaterial().get(), shared.get());
    ExpectColor(shared->color(), NeutralRing(), "shared ring");
}

TEST_F(PlayFieldLook, AnExitOutsideALevelKeepsItsNeutralRing) {
    engine::GameObject* go = Place("prefabs/exit.json", nlohmann::json::object(), {0, 0, -1.25f});
    ASSERT_TRUE(go);
    ctx.Step();
    auto* tint = go->GetComponent<ExitTint>();
    ASSERT_TRUE(tint);
    // With no level above it there is no pairing to take a colour from, so Apply reports false and
    // leaves the ring as it is.
    EXPECT_FALSE(tint->Apply());
    ExpectColor(RingOf(*go->GetComponent<TubeExit>())->sharedMaterial()->color(), NeutralRing(), "lone exit");
}

TEST_F(PlayFieldLook, AWallsBodyTakesItsResizedColliderAcrossTheFieldAndKeepsItsOwnHeight) {
    struct Case {
        Vector3 colliderSize;
    };
    // A long upright wall, a long flat one and a short one with a deeper collider. The depths 2, 2
    // and 3 check that the body's height doesn't follow the collider.
    const Case cases[] = {{{0.5f, 11, 2}}, {{8, 0.5f, 2}}, {{2.25f, 0.5f, 3}}};
    for (const Case& c : cases) {
        // No frame is stepped after placing the wall, so the body's mesh has to be fitted while
        // the template is being made.
        engine::GameObject* wall =
            Place("prefabs/wall.json", {{"box.size", {c.colliderSize.x, c.colliderSize.y, c.colliderSize.z}}}, {0, 0, -1.25f});
        ASSERT_TRUE(wall);
        engine::Transform* body = wall->transform()->Find("Body");
        ASSERT_TRUE(body);
        const auto* filter = body->gameObject()->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh());
        // The size is read from the mesh that is in use now; description() further down still
        // gives the size the content asked for.
        const Vector3 size = filter->sharedMesh()->bounds().size();
        EXPECT_NEAR(size.x, c.colliderSize.x, kTolerance);
        EXPECT_NEAR(size.y, c.colliderSize.y, kTolerance);
        // The body stands on the board whatever depth the collider has.
        EXPECT_NEAR(size.z, filter->description().size.z, kTolerance);
        // The body stays centred on the wall. With the right size but a shift to one side, the
        // player would see the wall where the collider isn't.
        EXPECT_NEAR(body->localPosition().x, 0, kTolerance);
        EXPECT_NEAR(body->localPosition().y, 0, kTolerance);
    }
}

TEST_F(PlayFieldLook, AColliderMeshWithoutItsColliderSaysSoAndKeepsTheContentsMesh) {
    // A mesh of its own and a ColliderMesh, but no collider anywhere to take a size from.
    nlohmann::json node = {{"name", "Lonely"},
                           {"components",
                            {{{"type", "MeshFilter"}, {"mesh", {{"shape", "roundedBox"}, {"size", {1, 2, 3}}}}},
                             {{"type", "ColliderMesh"}}}}};
    engine::GameObject* go = engine::Instantiate(std::make_shared<engine::Prefab>(node));
    ASSERT_TRUE(go);
    // The message is already there without a frame having run, so it comes from the making of the
    // object.
    EXPECT_TRUE(ctx.log.Contains("ColliderMesh on 'Lonely'"));
    const Vector3 size = go->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds().size();
    // The content asks for 1 x 2 x 3, and the 2 is still there after the failed fit.
    EXPECT_NEAR(size.y, 2, kTolerance);
    // Asking again changes nothing: Fit returns false for as long as there is no collider.
    EXPECT_FALSE(go->GetComponent<ColliderMesh>()->Fit());
}

TEST_F(PlayFieldLook, BlobShadowsFallOnTheVisibleBoardNotTheHiddenFloor) {
    auto& settings = engine::Engine::Current().GetSystem<engine::RenderWorld>().settings();
    // Starts the plane far behind the board, so that a plane nobody moved can't pass for the right
    // one.
    settings.shadowPlanePoint = Vector3(0, 0, 5);
    engine::GameObject* ground = Place("prefabs/ground.json", nlohmann::json::object(), {0, 0, 0.5f});
    ASSERT_TRUE(ground);
    engine::Transform* board = ground->transform()->Find("Board");
    ASSERT_TRUE(board);
    const auto* filter = board->gameObject()->GetComponent<engine::MeshFilter>();
    // The camera looks along +Z, so the face it sees is the one with the smaller z: the board's
    // centre minus half its thickness.
    const float top = board->position().z - filter->sharedMesh()->bounds().extents().z;
    EXPECT_NEAR(settings.shadowPlanePoint.z, top, kTolerance);
    // Tubes ride 1.25 above the floor (z = 0): the board lies just behind their underside.
    EXPECT_GT(top, -1.25f + 0.3f);
    // Together with the check before it, this keeps the board's face between z = -0.95 and z = 0,
    // in front of the floor but well behind the centre line of the tubes.
    EXPECT_LT(top, 0.0f);
}

TEST_F(PlayFieldLook, AGroundMarkerWithoutARendererLeavesTheShadowPlaneAlone) {
    auto& settings = engine::Engine::Current().GetSystem<engine::RenderWorld>().settings();
    settings.shadowPlanePoint = Vector3(0, 0, 5);
    auto* go = engine::GameObject::Create("Bare");
    // Apply needs a renderer to read a surface from. Without one it returns false, and neither
    // adding the component nor the call itself may touch the plane set above.
    EXPECT_FALSE(go->AddComponent<GroundShadowPlane>()->Apply());
    EXPECT_EQ(settings.shadowPlanePoint, Vector3(0, 0, 5));
}

TEST_F(PlayFieldLook, ATubeIsDrawnInItsColourWithABendableBodyAndEyesOnTheCameraSide) {
    Level* level = LevelBuilder().Tube("green", "Green", {0, 0, -1.25f}).Exit("exit", {0, 4, -1.25f}).Pair("green", "exit").Instantiate();
    ASSERT_TRUE(level && !level->Tubes().empty());
    Tube* tube = level->Tubes()[0];
    TubeSegment* segment = tube->FirstSegment();
    ASSERT_TRUE(segment && segment->Renderer());
    // Bones and the mesh's bone weights are both needed for the body to bend: with no weights the
    // vertices would have nothing tying them to the three bones.
    EXPECT_EQ(segment->Renderer()->bones().size(), 3u);
    ASSERT_TRUE(segment->Renderer()->sharedMesh());
    EXPECT_FALSE(segment->Renderer()->sharedMesh()->boneWeights().empty());
    // Body and head have renderers of their own, so the tube's colour is checked on each.
    ExpectColor(segment->Renderer()->sharedMaterial()->color(), tube->Color(), "body");
    TubeHead* head = tube->Head();
    ASSERT_TRUE(head && head->Renderer());
    ExpectColor(head->Renderer()->sharedMaterial()->color(), tube->Color(), "head");
    // The eyes ride on the eyes point: both pupils sit in front of the head, towards the
    // camera (-Z), one on each side.
    Eyes* eyes = engine::Instantiate<Eyes>(engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/eyes.json"));
    ASSERT_TRUE(eyes);
    // The eyes are made on their own here and put on the head's eyes point by hand, so the test
    // checks the point and the eyes template together.
    eyes->SetPosition(head->EyesPoint()->position());
    // Brings both pupils to rest first; a sideways look would shift them and blur which side each
    // one is on.
    eyes->LookForward();
    float sides = 0;
    for (engine::Transform* pupil : {eyes->LeftPupil(), eyes->RightPupil()}) {
        ASSERT_TRUE(pupil);
        // At least 0.3 closer to the camera than the middle of the head, so the head's own mesh
        // doesn't swallow the pupils.
        EXPECT_LT(pupil->position().z, head->Position().z - 0.3f);
        // Each pupil adds -1 on the left and +1 on the right of the head's centre. One on each
        // side gives 0, both on the same side give -2 or 2.
        sides += pupil->position().x - head->Position().x < 0 ? -1.0f : 1.0f;
    }
    EXPECT_EQ(sides, 0.0f);
}

TEST_F(PlayFieldLook, ExitRingsHaveTheirColoursBeforeTheLevelsFirstFrame) {
    // The level is made and drawn within one frame, as a level load mid-frame is.
    Level* level = LevelBuilder()
                       .Tube("red", "Red", {-2, -3, -1.25f})
                       .Tube("blue", "Blue", {2, -3, -1.25f})
                       .Exit("exitRed", {2, 3, -1.25f})
                       .Exit("exitBlue", {-2, 3, -1.25f})
                       .Pair("red", "exitRed")
                       .Pair("blue", "exitBlue")
                       .Instantiate();
    ASSERT_TRUE(level);
    for (Tube* tube : level->Tubes()) {
        TubeExit* exit = nullptr;
        ASSERT_TRUE(level->TryGetExit(tube, exit) && exit);
        ASSERT_TRUE(RingOf(*exit));
        // No step comes before this, so a tint applied only in a first update would be too late
        // and show the neutral ring here.
        ExpectColor(RingOf(*exit)->sharedMaterial()->color(), tube->Color(), exit->gameObject()->name());
    }
}

TEST_F(PlayFieldLook, EveryTubeComesOutOfASocketInItsColourCoveringItsPile) {
    Level* level = LevelBuilder()
                       .Tube("red", "Red", {-2, -3, -1.25f})
                       .Tube("blue", "Blue", {2, -3, -1.25f})
                       .Exit("exitRed", {2, 3, -1.25f})
                       .Exit("exitBlue", {-2, 3, -1.25f})
                       .Pair("red", "exitRed")
                       .Pair("blue", "exitBlue")
                       .Instantiate();
    ASSERT_TRUE(level);
    // Coloured before the first frame, like the exit rings.
    for (Tube* tube : level->Tubes()) {
        // Find takes a path through the children, so the rim has to be inside the tube's Socket.
        engine::Transform* rim = tube->transform()->Find("Socket/Rim");
        engine::Transform* pipe = tube->transform()->Find("Socket/Pipe");
        ASSERT_TRUE(rim && pipe) << tube->gameObject()->name();
        ExpectColor(rim->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color(), tube->Color(),
                    tube->gameObject()->name() + " rim");
        const Color pipeColour = pipe->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
        // The pipe is a darker shade than the tube: the sum of its red, green and blue must be
        // lower. Alpha is left out, as it says nothing about brightness.
        EXPECT_LT(pipeColour.r + pipeColour.g + pipeColour.b, tube->Color().r + tube->Color().g + tube->Color().b);
        // The pile lies between the tube's origin and its mouth, inside the pipe.
        const Vector3 axis = tube->transform()->forward();
        // The distance from the tube's origin to the rim, measured along the direction the tube
        // comes out. The dot product drops any sideways part.
        const float mouth = glm::dot(rim->position() - tube->transform()->position(), axis);
        for (TubeSegment* segment : tube->Movement()->Segments()) {
            // Measured along the same axis from the same origin as the mouth, so the two can be
            // compared. Below 0 a segment would start behind the tube's origin, and above the
            // mouth it would already stick out of the socket.
            const float along = glm::dot(segment->Position().EnterPosition - tube->transform()->position(), axis);
            EXPECT_GE(along, 0.0f);
            EXPECT_LE(along, mouth);
        }
    }
}
