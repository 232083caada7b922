/*
 * Exercises the static PlayerPrefs functions, which pass reads and writes on to a single installed
 * store. The tests swap that store, look into it directly, and check that values reach disk
 * through the platform one. Because the store is static, it outlives a test and has to be reset
 * after each.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/data/FilePrefStore.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/base/StaticState.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/engine/data/TempDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { ResetStaticState(); }
};

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    auto owned = std::make_unique<MemoryPrefStore>();
    // Taken before the move, since owned is null afterwards. The pointer stays usable while
    // PlayerPrefs keeps the store.
    MemoryPrefStore* store = owned.get();
    PlayerPrefs::SetStore(std::move(owned));

    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "x");
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
    // The key exists but holds a string, so the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store->saveCount(), 1);
    PlayerPrefs::DeleteKey("f");
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

TEST_F(PlayerPrefsTest, ResetGivesAnEmptyMemoryStore) {
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(&PlayerPrefs::Store()), nullptr);
}

TEST_F(PlayerPrefsTest, SetStoreReturnsThePreviousAndRefusesNull) {
    PlayerPrefs::SetInt("old", 1);
    auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryPrefStore>());
    // Ownership returns to the caller, and the replaced store still has its values.
    EXPECT_EQ(previous->GetInt("old"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_THROW(PlayerPrefs::SetStore(nullptr), ArgumentNullException);
}

TEST_F(PlayerPrefsTest, PlatformStoreUsesTheDataDir) {
    testing::TempDir dir;
    PlayerPrefs::UsePlatformStore(dir.str());
    PlayerPrefs::SetInt("Level", 8);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A second store opened on the same folder can see the value only if Save wrote it to disk.
    EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 8);
}

}  // namespace
}  // namespace engine
