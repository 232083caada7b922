#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "game/core/FloatDataValueSavable.h"
#include "game/core/IntDataValueSavable.h"
#include "game/core/Settings.h"
#include "game/core/Statistics.h"
#include "game/core/StringDataValueSavable.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

class SavedValues : public ::testing::Test {
protected:
    // What the last flush made durable under `key`; -999 when nothing.
    int SavedInt(const char* key) {
        const engine::PrefValue* v = ctx.Store().saved().Find(key);
        // The type test matters as much as the null test: std::get<int> throws on an entry of
        // another type, so such an entry also gives -999.
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -999;
    }
    gametest::GameContext ctx;
};

TEST_F(SavedValues, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Statistics::PlayerLevel(), 1);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 0);
    EXPECT_FALSE(Statistics::AllLevelsCompleted());
    EXPECT_TRUE(Settings::SoundEnabled());
    EXPECT_TRUE(Settings::VibrationEnabled());
    IntDataValueSavable i("A");
    FloatDataValueSavable f("B");
    StringDataValueSavable s("C");
    EXPECT_EQ(i.Value(), 0);
    EXPECT_EQ(f.Value(), 0.0f);
    EXPECT_EQ(s.Value(), "");
    // Reading defaults stores nothing.
    EXPECT_TRUE(ctx.Store().values().empty());
}

TEST_F(SavedValues, WrapperLivesUnderDataValuePrefixPlusSaveKey) {
    IntDataValueSavable money("MoneyDataKey");
    money.SetValue(42);
    money.Save();
    EXPECT_EQ(PlayerPrefs::GetInt("DataValue MoneyDataKey"), 42);

    // The opposite direction: raw entries are written first and then read through new wrappers.
    PlayerPrefs::SetString("DataValue Name", "Zebra");
    PlayerPrefs::SetFloat("DataValue Speed", 2.5f);
    EXPECT_EQ(StringDataValueSavable("Name").Value(), "Zebra");
    EXPECT_EQ(FloatDataValueSavable("Speed").Value(), 2.5f);
}

TEST_F(SavedValues, ConstructionTouchesNothingAndReadingLoadsOnce) {
    PlayerPrefs::SetInt("DataValue Coins", 7);
    IntDataValueSavable coins("Coins");
    EXPECT_FALSE(coins.IsLoaded());
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_TRUE(coins.IsLoaded());
    // Later store changes are not re-read: the cache is the value from now on.
    PlayerPrefs::SetInt("DataValue Coins", 9);
    EXPECT_EQ(coins.Value(), 7);
}

TEST_F(SavedValues, WriteBeforeFirstReadIsLostAtThatReadUnlessSaved) {
    PlayerPrefs::SetInt("DataValue Coins", 5);
    IntDataValueSavable unsaved("Coins");
    // SetValue fills the cache but does not count as loading, so the first Value() still reads the
    // store and replaces 100 with 5.
    unsaved.SetValue(100);
    EXPECT_EQ(unsaved.Value(), 5);

    IntDataValueSavable saved("Coins");
    saved.SetValue(100);
    // Now the store itself holds 100, so the first read cannot bring back the old 5.
    saved.Save();
    EXPECT_EQ(saved.Value(), 100);
}

TEST_F(SavedValues, EveryWriteRaisesOnChangeValueEvenWhenUnchanged) {
    IntDataValueSavable v("X");
    std::vector<int> seen;
    auto recordValues = v.OnChangeValue.Add([&](int x) { seen.push_back(x); });
    v.SetValue(3);
    v.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
    // Writing stores nothing by itself.
    EXPECT_FALSE(PlayerPrefs::HasKey("DataValue X"));
}

TEST_F(SavedValues, TwoWrappersWithOneKeyShareTheEntryButNotTheCache) {
    IntDataValueSavable a("Shared"), b("Shared");
    // This read fixes a's cache at 0. Without it, a would load after b's save and read 8.
    EXPECT_EQ(a.Value(), 0);
    b.SetValue(8);
    b.Save();
    EXPECT_EQ(a.Value(), 0);
    EXPECT_EQ(IntDataValueSavable("Shared").Value(), 8);
}

TEST_F(SavedValues, SaveAndSettingsWritesDoNotFlush) {
    IntDataValueSavable v("Y");
    v.SetValue(1);
    v.Save();
    Settings::SetSoundEnabled(false);
    Settings::SetVibrationEnabled(false);
    // Counts flushes, not writes: the new settings are readable below although none of them is
    // durable yet.
    EXPECT_EQ(ctx.Store().saveCount(), 0);
    EXPECT_FALSE(Settings::SoundEnabled());
    EXPECT_FALSE(Settings::VibrationEnabled());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
}

TEST_F(SavedValues, StatisticsWritesOfOneFrameLandTogetherInOneFlushOfTheWholeStore) {
    IntDataValueSavable coins("MoneyDataKey");
    coins.SetValue(30);
    coins.Save();  // pending, not durable yet
    Statistics::SetPlayerLevel(4);
    Statistics::SetCurrentLevelNumber(2);
    Statistics::SetAllLevelsCompleted(true);
    // Nothing is durable in the middle of the frame, so no crash can keep one counter only.
    EXPECT_EQ(ctx.Store().saveCount(), 0);
    EXPECT_EQ(Statistics::PlayerLevel(), 4);
    // Three setters asked for a flush, yet the frame ends with a single one. It writes the whole
    // store, so the wrapper's pending 30 becomes durable along with the counters.
    ctx.Step();
    EXPECT_EQ(ctx.Store().saveCount(), 1);
    EXPECT_EQ(SavedInt("Level"), 4);
    EXPECT_EQ(SavedInt("CurrentLevelNumber"), 2);
    EXPECT_EQ(SavedInt("AllLevelsCompleted"), 1);
    EXPECT_EQ(SavedInt("DataValue MoneyDataKey"), 30);
    ctx.Step();  // nothing new asked for: no second flush
    EXPECT_EQ(ctx.Store().saveCount(), 1);
    Statistics::SetAllLevelsCompleted(false);
    EXPECT_EQ(PlayerPrefs::GetInt("AllLevelsCompleted"), 0);
}

TEST_F(SavedValues, AnExplicitSaveCarriesTheFlushAskedForAtTheEndOfTheFrame) {
    Statistics::SetPlayerLevel(3);
    // This flush also settles the request made by SetPlayerLevel, so the end of the frame adds no
    // second one and the count stays at 1.
    PlayerPrefs::Save();
    ctx.Step();
    EXPECT_EQ(ctx.Store().saveCount(), 1);
    EXPECT_EQ(SavedInt("Level"), 3);
}

TEST_F(SavedValues, FlagsReadTrueOnlyForExactlyOne) {
    struct Case {
        const char* key;
        bool (*read)();
    };
    const Case flags[] = {{"AllLevelsCompleted", &Statistics::AllLevelsCompleted},
                          {"Sound", &Settings::SoundEnabled},
                          {"Vibration", &Settings::VibrationEnabled}};
    // 2 and -1 tell a comparison with 1 from a test for non-zero, which would read both as true.
    const std::pair<int, bool> values[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& flag : flags)
        for (const auto& [stored, expected] : values) {
            SCOPED_TRACE(std::string(flag.key) + " = " + std::to_string(stored));
            PlayerPrefs::SetInt(flag.key, stored);
            EXPECT_EQ(flag.read(), expected);
        }
}

TEST_F(SavedValues, CountersAreStoredWithoutRangeChecks) {
    // Both numbers come back as written, so code that uses a counter as an index cannot rely on it
    // being in range.
    Statistics::SetCurrentLevelNumber(-5);
    Statistics::SetPlayerLevel(0);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), -5);
    EXPECT_EQ(Statistics::PlayerLevel(), 0);
}
