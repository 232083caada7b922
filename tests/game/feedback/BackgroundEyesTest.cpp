// The decorative eyes: straight ahead with nothing selected, towards the selected tube's
// anchor otherwise.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Camera.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/feedback/BackgroundEyes.h"
#include "game/feedback/Eyes.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeSegment.h"
#include "tests/game/support/GameContext.h"
#include "tests/game/support/LevelBuilder.h"

TEST(BackgroundEyes, LookAheadWithNothingSelectedAndAtTheSelectedTubesAnchorOtherwise) {
    gametest::GameContext ctx;
    auto* selection = engine::GameObject::Create("Selection")->AddComponent<TubeSelectionSystem>();
    gametest::LevelBuilder::AddSkinSystem();
    Level* level = gametest::LevelBuilder().Tube("red", "Red", {3, -2, -1.25f}).Exit("exit", {3, 4, -1.25f}).Pair("red", "exit").Instantiate();
    ASSERT_TRUE(level);
    auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/eyes.json");
    Eyes* eyes = engine::Instantiate<Eyes>(prefab);
    eyes->SetPosition({0, 6, -0.5f});
    eyes->SetLookSpeed(1);
    auto* background = eyes->gameObject()->AddComponent<BackgroundEyes>();
    background->SetEyes(eyes);
    ctx.Step(2);
    // The resting place of the pupil is the eye's centre plus the offset. It is checked here and
    // then serves as the starting point for measuring the later move.
    const engine::Vector3 rest = eyes->LeftEyeCenter()->position() + eyes->Offset();
    EXPECT_NEAR(glm::distance(eyes->LeftPupil()->position(), rest), 0, 1e-5f);

    Tube* tube = level->Tubes().at(0);
    selection->Select(tube);
    // Close starts an animation that would compete for the pupils. IsAnimated being false at the
    // end shows that the background eyes stopped it.
    eyes->Close();  // the background eyes end any animation and look on
    ctx.Step(2);
    const engine::Vector3 anchor = tube->FirstSegment()->Position().EnterPosition;
    const engine::Vector3 moved = eyes->LeftPupil()->position() - rest;
    // The pupil moves by the inner radius however far away the anchor is, so it stays within the
    // eye.
    EXPECT_NEAR(glm::length(moved), eyes->InnerRadius(), 1e-4f);
    // Depth is dropped because eyes and anchor lie at different z. A dot product above 0.999 means
    // the two directions differ by less than about 2.6 degrees.
    EXPECT_GT(glm::dot(glm::normalize(engine::Vector3(moved.x, moved.y, 0)),
                       glm::normalize(engine::Vector3(anchor.x - rest.x, anchor.y - rest.y, 0))),
              0.999f);
    EXPECT_FALSE(eyes->IsAnimated());
}

// The game scene carries the pair, in view above the board, and it follows the selection.
TEST(BackgroundEyes, TheGameSceneHasAPairInViewThatFollowsTheSelectedTube) {
    gametest::GameContext ctx;
    engine::Camera::SetScreenSize(390, 844);
    Statistics::SetCurrentLevelNumber(gametest::GameContext::CatalogueIndexOf("levels/Level8.json"));
    ASSERT_TRUE(ctx.LoadScene(1));
    ctx.Step(3);
    auto* background = ctx.engine.FindObjectOfType<BackgroundEyes>();
    ASSERT_TRUE(background) << "no background eyes in the game scene";
    Eyes* eyes = background->gameObject()->GetComponentInChildren<Eyes>();
    ASSERT_TRUE(eyes);
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(eyes->Position());
    EXPECT_TRUE(at.x > 0 && at.x < 390 && at.y > 0 && at.y < 844) << "off the screen at " << at.x << ", " << at.y;

    auto* selection = ctx.engine.FindObjectOfType<TubeSelectionSystem>();
    Level* level = ctx.engine.FindObjectOfType<LevelManager>()->CurrentLevel();
    ASSERT_TRUE(selection && level && level->Tubes().size() >= 2);
    const engine::Vector3 rest = eyes->LeftEyeCenter()->position() + eyes->Offset();
    for (Tube* tube : {level->Tubes().at(0), level->Tubes().at(1)}) {
        selection->Select(tube);
        ctx.Step(120);
        const engine::Vector3 anchor = tube->FirstSegment()->Position().EnterPosition;
        const engine::Vector3 moved = eyes->LeftPupil()->position() - rest;
        EXPECT_GT(glm::dot(glm::normalize(engine::Vector3(moved.x, moved.y, 0)),
                           glm::normalize(engine::Vector3(anchor.x - rest.x, anchor.y - rest.y, 0))),
                  0.99f)
            << "not looking at " << tube->gameObject()->name();
    }
}
