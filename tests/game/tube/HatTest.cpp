// A hat's fold state and its animator's "IsFolded" always agree.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "game/tube/Hat.h"
#include "tests/game/support/GameContext.h"

TEST(Hat, StartsUnfoldedAndFoldAndUnfoldSetTheAnimatorsFlag) {
    gametest::GameContext ctx;
    // Uses the hat prefab from the content folder, so its animator has to carry the flag too.
    Hat* hat = engine::Instantiate<Hat>(engine::AssetDatabase::Current().Load<engine::Prefab>("hats/prefabs/TopHat.json"));
    ASSERT_TRUE(hat && hat->Animator());
    EXPECT_FALSE(hat->IsFolded());
    EXPECT_FALSE(hat->Animator()->GetBool(Hat::IsFoldedAnimationWord));
    hat->Fold();
    EXPECT_TRUE(hat->IsFolded());
    // Read by its literal name, so Hat's constant must spell the same word.
    EXPECT_TRUE(hat->Animator()->GetBool("IsFolded"));
    // A second fold must leave the hat folded; it is not a toggle.
    hat->Fold();
    EXPECT_TRUE(hat->IsFolded());
    hat->Unfold();
    EXPECT_FALSE(hat->IsFolded());
    EXPECT_FALSE(hat->Animator()->GetBool("IsFolded"));
}
