// The hat catalogue the game ships: every entry loads, has its own name and builds a hat
// that folds.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/tube/Hat.h"
#include "tests/game/support/GameContext.h"

TEST(HatCatalogueContent, EveryHatHasItsOwnNameAndATemplateThatBuildsAFoldingHat) {
    gametest::GameContext ctx;
    auto db = engine::AssetDatabase::Current().Load<HatDatabase>("hats/HatDatabase.json");
    ASSERT_TRUE(db);
    EXPECT_GE(db->Data().size(), 8u);
    std::set<std::string> names;
    // A hat that cannot be loaded, built or animated ends the test at once through ASSERT, as the
    // later checks dereference it. Softer faults are collected over the whole catalogue.
    for (const auto& data : db->Data()) {
        ASSERT_TRUE(data);
        // insert returns false in second when the name is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(names.insert(data->Name()).second) << data->Name() << " twice";
        Hat* hat = engine::Instantiate<Hat>(data->Template());
        ASSERT_TRUE(hat) << data->Name();
        ASSERT_TRUE(hat->Animator()) << data->Name();
        engine::Transform* model = hat->transform()->Find("Model");
        ASSERT_TRUE(model) << data->Name();
        EXPECT_GE(hat->gameObject()->GetComponentsInChildren<engine::MeshRenderer>().size(), 3u) << data->Name();
        ctx.Step();
        // The full scale is compared exactly, before folding and again after unfolding, so an
        // animation that ends slightly off 1 fails.
        EXPECT_EQ(model->localScale(), engine::Vector3(1));
        hat->Fold();
        ctx.Step(20);
        EXPECT_LT(model->localScale().y, 0.5f) << data->Name() << " lies flat when folded";
        hat->Unfold();
        ctx.Step(20);
        EXPECT_EQ(model->localScale(), engine::Vector3(1));
    }
    // Read last, so that a warning from loading, building or folding any of the hats counts.
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}
