// The engine's process-wide facades all answer to the one reset point.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/base/StaticState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"

TEST(FacadeReset, TheResetPointEmptiesThePreferenceStoreTheAssetDatabaseAndTheSharedRandom) {
    // The store and the content root are first moved off their starting values, as otherwise the
    // checks below would pass without a reset.
    engine::PlayerPrefs::SetInt("Level", 4);
    engine::AssetDatabase::Reset("somewhere/else");
    // A newly built generator supplies the expected first value. The three shared draws then move
    // the shared sequence on, so equality afterwards means it restarted from the same seed.
    const float fresh = engine::Random().Value();
    for (int i = 0; i < 3; ++i) engine::Random::Shared().Value();

    engine::ResetStaticState();

    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level"));
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(&engine::PlayerPrefs::Store()), nullptr);
    EXPECT_EQ(engine::AssetDatabase::Current().contentRoot(), "content");
    EXPECT_EQ(engine::Random::Shared().Value(), fresh);
}
