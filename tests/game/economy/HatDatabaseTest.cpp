// The hat catalogue: look-ups with their fallback to entry 0, the ownership flags, and the
// random pick that keeps the last hat back while others are unowned.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "tests/game/support/GameContext.h"

using engine::PlayerPrefs;

namespace {

// Builds a catalogue in memory, keeping the order of the names. That order matters: the first
// entry is the fallback and the last is the one held back. The hats get a name and no template, so
// they serve for look-ups, not for building.
std::shared_ptr<HatDatabase> Catalogue(const std::vector<std::string>& names) {
    auto db = std::make_shared<HatDatabase>();
    std::vector<std::shared_ptr<HatData>> data;
    for (const auto& n : names) {
        auto hat = std::make_shared<HatData>();
        hat->SetName(n);
        data.push_back(hat);
    }
    db->SetData(data);
    return db;
}

class HatDatabaseTest : public ::testing::Test {
protected:
    // How often each hat comes out of `draws` random picks.
    std::map<std::string, int> Picks(const HatDatabase& db, int draws) {
        std::map<std::string, int> picks;
        // A name not seen before starts at 0 in the map. The pick is dereferenced unchecked, so
        // the catalogue must not be empty.
        for (int i = 0; i < draws; ++i) ++picks[db.GetRandom()->Name()];
        return picks;
    }

    gametest::GameContext ctx;
    // A fixed seed makes the draws the same on each run, so the count limits below cannot fail by
    // chance. The catalogue gets a pointer to this generator, which is declared before db and so
    // outlives the fixture's hold on it.
    engine::Random random{1234};
    std::shared_ptr<HatDatabase> db = Catalogue({"Top", "Cap", "Cone", "Crown"});
    void SetUp() override { db->SetRandom(&random); }
};

}  // namespace

TEST_F(HatDatabaseTest, GetFindsTheExactNameAndFallsBackToEntryZero) {
    // Matching is exact: "cap" differs in case and "Cap " by a trailing space, so both miss and
    // give entry 0, "Top".
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {{"Cap", "Cap"}, {"Crown", "Crown"}, {"cap", "Top"}, {"Default", "Top"}, {"", "Top"}, {"Cap ", "Top"}};
    for (const auto& c : cases) EXPECT_EQ(db->Get(c.name)->Name(), c.expected) << '"' << c.name << '"';
}

TEST_F(HatDatabaseTest, OwnershipIsTheNameFollowedByOpenedStoredAsOne) {
    EXPECT_FALSE(db->HatWasOpened("Cap"));
    db->OpenHat("Cap");
    EXPECT_EQ(PlayerPrefs::GetInt("CapOpened"), 1);
    EXPECT_TRUE(db->HatWasOpened("Cap"));
    db->CloseHat("Cap");
    // The default of 7 tells a stored 0 from a missing key: closing a hat writes 0 and does not
    // delete the entry.
    EXPECT_EQ(PlayerPrefs::GetInt("CapOpened", 7), 0);
    EXPECT_FALSE(db->HatWasOpened("Cap"));
    PlayerPrefs::SetInt("CapOpened", 2);  // anything but 1 is not owned
    EXPECT_FALSE(db->HatWasOpened("Cap"));
}

TEST_F(HatDatabaseTest, RandomPicksAreUnownedHatsOtherThanTheLast) {
    db->OpenHat("Cap");
    // With Cap owned and Crown held back, Top and Cone remain, about 300 draws each out of 600.
    // The floor of 240 leaves room for an uneven sequence.
    auto picks = Picks(*db, 600);
    // The size is checked before the map is indexed, since picks["Top"] would itself add a missing
    // key.
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_GT(picks["Top"], 240);
    EXPECT_GT(picks["Cone"], 240);
    EXPECT_EQ(picks.count("Crown"), 0u) << "the last hat waits while others are unowned";
    EXPECT_EQ(picks.count("Cap"), 0u);
}

TEST_F(HatDatabaseTest, OnceEveryHatButTheLastIsOwnedRandomPicksAnyHatEvenly) {
    for (const char* name : {"Top", "Cap", "Cone"}) db->OpenHat(name);
    auto picks = Picks(*db, 800);
    ASSERT_EQ(picks.size(), 4u);
    // 800 draws over four hats are 200 each, so 140 to 260 passes. Crown is now among them
    // although it is still unowned.
    for (const auto& [name, count] : picks) EXPECT_NEAR(count, 200, 60) << name;
    // Owning the last one too changes nothing: still any hat.
    db->OpenHat("Crown");
    EXPECT_EQ(Picks(*db, 400).size(), 4u);
}

TEST_F(HatDatabaseTest, NextAfterIsTheFirstUnownedOtherHatButNeverTheLast) {
    // With Top owned, the search after Cap skips Top as owned and Cap as the hat asked about, and
    // gives Cone. With Top and Cap owned, after Cone just Crown is unowned, so entry 0 is returned
    // even though it is owned.
    struct Case {
        std::vector<std::string> owned;
        const char* after;
        const char* expected;
    } cases[] = {
        {{}, "Top", "Cap"},
        {{}, "Cap", "Top"},
        {{"Top"}, "Cap", "Cone"},
        {{"Top", "Cap"}, "Cone", "Top"},  // nothing left but the last: entry 0
        {{"Top", "Cap", "Cone"}, "Crown", "Top"},
        {{"Cap"}, "Unknown", "Top"},
    };
    for (const auto& c : cases) {
        // Ownership lives in the preferences, which the cases share, so it is cleared first or an
        // earlier case's hats would still count as owned.
        for (const char* n : {"Top", "Cap", "Cone", "Crown"}) db->CloseHat(n);
        for (const auto& n : c.owned) db->OpenHat(n);
        EXPECT_EQ(db->GetNextAfterOrDefault(c.after)->Name(), c.expected) << "after " << c.after;
    }
}

TEST_F(HatDatabaseTest, AnEmptyCatalogueGivesNothingAndSaysSo) {
    auto empty = Catalogue({});
    EXPECT_EQ(empty->Get("Cap"), nullptr);
    // This catalogue was given no generator, and null must come back without one.
    EXPECT_EQ(empty->GetRandom(), nullptr);
    EXPECT_EQ(empty->GetNextAfterOrDefault("Cap"), nullptr);
    EXPECT_TRUE(ctx.log.Contains("the hat catalogue has no fallback hat"));
}

TEST_F(HatDatabaseTest, AOneHatCatalogueAlwaysGivesThatHat) {
    auto one = Catalogue({"Solo"});
    one->SetRandom(&random);
    // The sole hat is both the last entry and entry 0. The fallback wins over holding the last hat
    // back, so the result is not null.
    EXPECT_EQ(one->GetRandom()->Name(), "Solo");
    EXPECT_EQ(one->GetNextAfterOrDefault("Solo")->Name(), "Solo");
}
