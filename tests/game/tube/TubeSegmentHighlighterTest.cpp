/*
 * Checks that a tube segment shows the highlight material until its condition turns true, then
 * returns to its standard material. The fixture tests give a scene tube their own material, flip a
 * flag the condition reads and step frames to let the highlighter act. The last test loads the
 * tube prefab untouched, to check the material it comes with.
 */
#include "game/tube/TubeSegmentHighlighter.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/data/AssetDatabase.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

class TubeSegmentHighlighterTest : public ::testing::Test {
protected:
    // The tube prefab's own highlighter, with a material of the test's.
    void SetUp() override {
        highlighter = tube->GetComponent<TubeSegmentHighlighter>();
        ASSERT_NE(highlighter, nullptr);
        highlighter->SetHighlightMaterial(highlight);
    }
    const engine::MaterialPtr& Shown(TubeSegment* segment) { return segment->Renderer()->sharedMaterial(); }

    // Members initialise in declaration order and the scene makes the tube, so scene has to stay
    // first.
    TubeTestScene scene;
    Tube* tube = scene.AddTube();
    TubeSegmentHighlighter* highlighter = nullptr;
    engine::MaterialPtr highlight = std::make_shared<engine::Material>();
};

TEST_F(TubeSegmentHighlighterTest, ShowsTheHighlightUntilTheConditionHoldsThenTheStandardMaterial) {
    TubeSegment* segment = tube->Movement()->Segments()[2];
    ASSERT_NE(segment->Renderer(), nullptr);
    bool done = false;
    highlighter->Highlight(segment, [&] { return done; });
    EXPECT_EQ(Shown(segment), highlight);
    scene.Frames(3);
    EXPECT_EQ(Shown(segment), highlight);
    done = true;
    scene.Frames(1);
    EXPECT_EQ(Shown(segment), segment->StandartMaterial());
    // Without this, the check above would also pass if the highlight had become the standard
    // material.
    EXPECT_NE(segment->StandartMaterial(), highlight);
}

TEST_F(TubeSegmentHighlighterTest, ASegmentGoneMeanwhileIsSkippedAndTheOthersAreRestored) {
    TubeSegment* gone = tube->Movement()->Segments()[2];
    TubeSegment* kept = tube->Movement()->Segments()[3];
    bool done = false;
    highlighter->Highlight(gone, [&] { return done; });
    highlighter->Highlight(kept, [&] { return done; });
    // Both highlights are still pending here, and their shared condition turns true only once this
    // segment is gone.
    engine::Object::DestroyImmediate(gone->gameObject());
    done = true;
    scene.Frames(1);
    EXPECT_EQ(Shown(kept), kept->StandartMaterial());
}

TEST_F(TubeSegmentHighlighterTest, AMissingTargetIsAnArgumentError) {
    EXPECT_THROW(highlighter->Highlight(nullptr, [] { return true; }), engine::ArgumentNullException);
}

}  // namespace

namespace {

TEST(TubeSegmentHighlighterContent, TheShippedTubeHighlightsWithTheHighlightMaterial) {
    gametest::GameContext ctx;
    auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/tube.json");
    ASSERT_TRUE(prefab);
    engine::GameObject* tube = engine::Instantiate(prefab);
    ASSERT_TRUE(tube);
    auto* highlighter = tube->GetComponent<TubeSegmentHighlighter>();
    ASSERT_TRUE(highlighter && highlighter->HighlightMaterial());
    auto material = engine::AssetDatabase::Current().Load<engine::MaterialAsset>("materials/highlight.json");
    ASSERT_TRUE(material);
    // This compares pointers, so an equal copy of the material would fail.
    EXPECT_EQ(highlighter->HighlightMaterial(), material->material());
}

}  // namespace
