#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeCollisionListener.h"
#include "game/tube/TubeCreator.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"
#include "game/tube/TubeSkin.h"
#include "tests/game/support/EventRecorder.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/support/LevelBuilder.h"

using engine::Vector3;
using gametest::LevelBuilder;

namespace {

constexpr float kTolerance = 1e-4f;

// The tube of a one-tube level built with the given template overrides.
Tube* BuildTube(nlohmann::json overrides, const Vector3& position = {0, 0, -1.25f}, const std::string& color = "Red") {
    Level* level = LevelBuilder().Tube("t", color, position, std::move(overrides)).Exit("e", {0, 5, -1.25f}).Pair("t", "e").Instantiate();
    // Null covers both a level that did not build and one that lists no tube.
    return level && !level->Tubes().empty() ? level->Tubes()[0] : nullptr;
}

// Distance of each segment root along the tube's forward, from the tube (item 0 first).
std::vector<float> RootOffsets(const Tube& tube) {
    std::vector<float> out;
    const Vector3 origin = tube.transform()->position();
    const Vector3 forward = tube.transform()->forward();
    // Projecting onto forward gives one signed distance for each root, whatever way the tube is
    // turned; any sideways offset is lost.
    for (TubeSegment* s : tube.Movement()->Segments()) out.push_back(glm::dot(s->transform()->position() - origin, forward));
    return out;
}

}  // namespace

class TubeAssembly : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so the captured log starts fresh every time.
    gametest::GameContext ctx;
};

TEST_F(TubeAssembly, SegmentRootsFollowTheSpacingRule) {
    struct Case {
        int length, streched;
        std::vector<float> itemZeroFirst;
    };
    const Case cases[] = {
        {4, 1, {0.4f, 0.3f, 0.2f, 0.1f}},
        {4, 3, {2.45f, 1.325f, 0.2f, 0.1f}},
        {2, 1, {0.2f, 0.1f}},
        {1, 1, {0.1f}},  // too short to steer: built, and the content mistake is reported
    };
    LevelBuilder::AddSkinSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", streched " << c.streched);
        Tube* tube = BuildTube({{"creator._tubeLength", c.length}, {"creator._strechedSegments", c.streched}});
        ASSERT_NE(tube, nullptr);
        const auto offsets = RootOffsets(*tube);
        ASSERT_EQ(offsets.size(), c.itemZeroFirst.size());
        for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], c.itemZeroFirst[i], kTolerance) << "item " << i;
        // The message must appear exactly for lengths below 2. The log grows over the loop, but
        // the length in the text keeps messages from other lengths from matching.
        EXPECT_EQ(ctx.log.Contains("_tubeLength is " + std::to_string(c.length) + "; a tube needs at least 2 segments"),
                  c.length < 2);
        // Segments take the tube's rotation and hang under it.
        for (TubeSegment* s : tube->Movement()->Segments()) {
            EXPECT_EQ(s->transform()->parent(), tube->transform());
            EXPECT_NEAR(engine::math::Angle(s->transform()->rotation(), tube->transform()->rotation()), 0.0f, 0.01f);
        }
    }
}

TEST_F(TubeAssembly, HeadSitsAtTheFirstSegmentsExitBone) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 4}});
    ASSERT_NE(tube, nullptr);
    ASSERT_NE(tube->Head(), nullptr);
    TubeSegment* first = tube->FirstSegment();
    // The head's neighbour is item 0, not the first segment made.
    ASSERT_EQ(first, tube->Movement()->Segments()[0]);
    EXPECT_NEAR(engine::math::Distance(tube->Head()->Position(), first->ExitBone()->position()), 0.0f, kTolerance);
    EXPECT_NEAR(engine::math::Angle(tube->Head()->Rotation(), first->ExitBone()->rotation()), 0.0f, 0.01f);
    EXPECT_EQ(tube->Head()->Parent(), tube);
    EXPECT_EQ(tube->Head()->transform()->parent(), tube->transform());
    // The head is tinted with the tube's colour on its own material.
    EXPECT_EQ(tube->Head()->Renderer()->sharedMaterial()->color(), tube->Color());
}

// Next leads towards the head and Previous towards the tail, so item 0 has no next and item 3 no
// previous.
TEST_F(TubeAssembly, StartSegmentsAreLinkedFromTailToHead) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 4}});
    auto segments = tube->Movement()->Segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0]->Next(), nullptr);
    EXPECT_EQ(segments[3]->Previous(), nullptr);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        EXPECT_EQ(segments[i]->Previous(), segments[i + 1]);
        EXPECT_EQ(segments[i + 1]->Next(), segments[i]);
    }
    for (TubeSegment* s : segments) EXPECT_EQ(s->Parent(), tube);
}

TEST_F(TubeAssembly, MaterialPatternContinuesAcrossSegmentsMadeLater) {
    auto skin = LevelBuilder::MakeSkin("Three", 3);
    LevelBuilder::AddSkinSystem(skin);
    Tube* tube = BuildTube({{"creator._tubeLength", 4}});
    ASSERT_NE(tube, nullptr);
    auto segments = tube->Movement()->Segments();
    // Made tail first: the tail has index 0, item 0 index 3 % 3 = 0.
    auto material = [&](int i) { return skin->GetMaterial(*tube, i, TubeColors::Red); };
    EXPECT_EQ(segments[3]->StandartMaterial(), material(0));
    EXPECT_EQ(segments[2]->StandartMaterial(), material(1));
    EXPECT_EQ(segments[1]->StandartMaterial(), material(2));
    EXPECT_EQ(segments[0]->StandartMaterial(), material(0));
    // The index wrapped while four segments were made: they took 0, 1, 2 and 0, and it now stands
    // at 1.
    EXPECT_EQ(tube->SegmentCreator()->Index(), 1);
    // A segment made after the build takes index 1 and continues the pattern instead of starting
    // again.
    TubeSegment* later = tube->SegmentCreator()->CreateOne();
    EXPECT_EQ(later->StandartMaterial(), material(1));
    EXPECT_EQ(later->Renderer()->sharedMaterial(), material(1));
    EXPECT_EQ(later->Parent(), tube);
}

TEST_F(TubeAssembly, SegmentsMadeAreReportedToCreatedSegment) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    std::vector<TubeSegment*> reported;
    auto recordSegments = tube->SegmentCreator()->CreatedSegment.Add([&](TubeSegment* s) { reported.push_back(s); });
    TubeSegment* made = tube->SegmentCreator()->CreateOne();
    EXPECT_EQ(reported, std::vector<TubeSegment*>{made});
}

// Both red tubes ask for the same colour name under one skin, though the first defines it as (1,
// 0, 0) and the second as (0, 1, 0). The first answer is kept, so b also turns out red.
TEST_F(TubeAssembly, TubesOfOneColourAndSkinShareTheFirstAskersMaterial) {
    auto skin = LevelBuilder::MakeSkin("Shared", 2);
    LevelBuilder::AddSkinSystem(skin);
    Level* level = LevelBuilder()
                       .Tube("a", "Red", {0, 0, -1.25f}, {{"tube._tubeColors._red", {1, 0, 0, 1}}})
                       .Tube("b", "Red", {3, 0, -1.25f}, {{"tube._tubeColors._red", {0, 1, 0, 1}}})
                       .Tube("c", "Blue", {6, 0, -1.25f})
                       .Exit("e", {0, 5, -1.25f})
                       .Pair("a", "e")
                       .Pair("b", "e")
                       .Pair("c", "e")
                       .Instantiate();
    ASSERT_NE(level, nullptr);
    auto tubes = level->Tubes();
    ASSERT_EQ(tubes.size(), 3u);
    TubeSegment* a = tubes[0]->FirstSegment();
    TubeSegment* b = tubes[1]->FirstSegment();
    EXPECT_EQ(a->StandartMaterial(), b->StandartMaterial());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(b->StandartMaterial()->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_NE(tubes[2]->FirstSegment()->StandartMaterial(), a->StandartMaterial());
    // The template's own material is never tinted.
    EXPECT_EQ(skin->Materials()[0]->color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(TubeAssembly, InitWithoutSkinThrowsForSkinAndBuildsNothing) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    const auto before = tube->transform()->childCount();
    // A plain try block is used because the exception's parameter name is checked as well as its
    // type.
    try {
        tube->Init(nullptr);
        FAIL() << "no exception";
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "skin");
    }
    // An unchanged child count shows that the failed call added no parts under the tube.
    EXPECT_EQ(tube->transform()->childCount(), before);
}

TEST_F(TubeAssembly, ASegmentThatCannotBeMadeLeavesNothingBehind) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    ASSERT_NE(tube, nullptr);
    TubeSegmentCreator* creator = tube->SegmentCreator();
    // Counts across the scene, not under the tube, so a stray segment without a parent is noticed
    // too.
    const std::size_t before = engine::FindObjectsOfType<TubeSegment>().size();
    // A pattern with no materials cannot serve index 0: the error comes before any segment.
    creator->Init(tube, LevelBuilder::MakeSkin("Empty", 0), TubeColors::Red);
    EXPECT_THROW(creator->CreateOne(), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(engine::FindObjectsOfType<TubeSegment>().size(), before);
    // A template that does not name its bones is refused with a message, not used.
    creator->Init(tube, LevelBuilder::MakeSkin("One", 1), TubeColors::Red);
    // This prefab has a TubeSegment component but sets none of its bones. The refusal returns null
    // rather than throwing, unlike the missing material above.
    creator->SetSegmentTemplate(std::make_shared<engine::Prefab>(
        nlohmann::json{{"name", "Bare"}, {"components", {{{"type", "TubeSegment"}}}}}));
    EXPECT_EQ(creator->CreateOne(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TubeSegment>().size(), before);
    EXPECT_TRUE(ctx.log.Contains("does not name its _enter, _middle and _exit bones"));
}

// The tube component exists because the level still builds; the missing head shows that assembly
// was not carried out.
TEST_F(TubeAssembly, SceneWithoutAWornSkinLeavesTubesUnbuiltAndSaysSo) {
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->Head(), nullptr);
    EXPECT_TRUE(ctx.log.Contains("no skin system with a worn skin"));
}

TEST_F(TubeAssembly, MaterialIndexOutsideThePatternThrowsForIndex) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    auto skin = LevelBuilder::MakeSkin("Two", 2);
    auto empty = LevelBuilder::MakeSkin("Empty", 0);
    struct Case {
        TubeSkin* skin;
        int index;
    };
    // With two materials the valid indexes are 0 and 1, so -1 and 2 lie just outside; with none,
    // even 0 does.
    for (const Case& c : {Case{skin.get(), -1}, Case{skin.get(), 2}, Case{empty.get(), 0}}) {
        try {
            c.skin->GetMaterial(*tube, c.index, TubeColors::Red);
            // ADD_FAILURE records the miss and lets the remaining cases run, where FAIL would
            // return from the test.
            ADD_FAILURE() << "no exception for index " << c.index;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
    }
}

TEST_F(TubeAssembly, TubeFindsItsOwnLevelNotTheOneBeingReplaced) {
    ASSERT_TRUE(ctx.LoadScene(1));
    ctx.Step(2);
    auto* manager = engine::FindObjectOfType<LevelManager>();
    Level* old = manager->CurrentLevel();
    manager->LoadLevel();  // the old level stays until the end of this frame
    // Both levels are in the scene now, so a tube that took the first level it found could pick
    // the old one.
    Level* fresh = manager->CurrentLevel();
    ASSERT_NE(old, fresh);
    // The cast adjusts the level's address to its interface part before the pointers are compared.
    for (Tube* tube : fresh->Tubes()) EXPECT_EQ(tube->TubeExitProvider(), static_cast<ITubeExitProvider*>(fresh));
}

TEST_F(TubeAssembly, RelaysTheMovementAndCollisionEvents) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 2}});
    gametest::EventRecorder events;
    events.Listen(tube->SegmentStreched, "streched");
    events.Listen(tube->SegmentCompressed, "compressed");
    events.Listen(tube->CollidedWithObstacle, "collided");
    // The parts' events are raised by hand, so nothing has to move or collide.
    tube->Movement()->SegmentStreched.Raise();
    tube->Movement()->SegmentCompressed.Raise();
    tube->CollisionListener()->CollidedWithObstacle.Raise(engine::Collision{});
    EXPECT_EQ(events.Calls(), (std::vector<std::string>{"streched", "compressed", "collided"}));
    // Destroyed, the tube lets go of its parts' events.
    TubeMovement* movement = tube->Movement();
    // Only the Tube component is passed here; the movement is fetched beforehand and can still
    // raise its event.
    engine::Object::DestroyImmediate(tube);
    movement->SegmentStreched.Raise();
    // Still one: the raise after the destruction was not passed on.
    EXPECT_EQ(events.Count("streched"), 1);
}

TEST_F(TubeAssembly, AccessorsReachTheTubesParts) {
    LevelBuilder::AddSkinSystem();
    Tube* tube = BuildTube({{"creator._tubeLength", 3}}, {0, 0, -1.25f}, "Green");
    ASSERT_NE(tube, nullptr);
    EXPECT_NE(tube->Creator(), nullptr);
    EXPECT_NE(tube->SegmentCreator(), nullptr);
    EXPECT_NE(tube->Collision(), nullptr);
    EXPECT_NE(tube->Input(), nullptr);
    EXPECT_NE(tube->Highlighter(), nullptr);
    EXPECT_EQ(tube->Color(), tube->ColorContainer().GetColor(TubeColors::Green));
    EXPECT_NE(tube->EyesColor(), tube->Color());
    EXPECT_NE(tube->Skin(), nullptr);
    EXPECT_EQ(tube->Skin(), engine::FindObjectOfType<SkinSystem>()->CurrentTubeSkin());
    EXPECT_FALSE(tube->IsConnectedToExit());
    EXPECT_FALSE(tube->MovedLastFrame());
}

// Every level of the catalogue builds completely: each tube has its body and head, the head at
// the exit end of the first segment, and its level as exit provider with a paired exit.
TEST_F(TubeAssembly, EveryCatalogueLevelBuildsItsTubes) {
    auto container = LevelContainer::Load();
    ASSERT_NE(container, nullptr);
    // A copy, so adding the debug level does not change the container's own list.
    std::vector<std::shared_ptr<engine::Prefab>> all = container->Levels();
    all.push_back(container->DebugLevel());
    LevelBuilder::AddSkinSystem();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->assetPath());
        Level* level = engine::Instantiate<Level>(all[i]);
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->Tubes().empty());
        for (Tube* tube : level->Tubes()) {
            ASSERT_NE(tube->Head(), nullptr);
            ASSERT_NE(tube->FirstSegment(), nullptr);
            EXPECT_GE(tube->Movement()->Segments().size(), 2u);
            // Uses the segment's reported pose rather than its exit bone, unlike the earlier head
            // test.
            EXPECT_NEAR(engine::math::Distance(tube->Head()->Position(), tube->FirstSegment()->Position().ExitPosition), 0.0f,
                        kTolerance);
            EXPECT_EQ(tube->TubeExitProvider(), static_cast<ITubeExitProvider*>(level));
            TubeExit* exit = nullptr;
            EXPECT_TRUE(level->TryGetExit(tube, exit));
            EXPECT_NE(exit, nullptr);
            EXPECT_TRUE(tube->CheckTubeExitCorrectness(tube, exit));
        }
        // Each level is removed before the next is built, so they do not overlap in the scene.
        engine::Object::DestroyImmediate(level->gameObject());
    }
    // Checked once at the end: an error logged by any of the levels fails the test and shows its
    // text.
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
