// The merge of one copy's save with what another copy stored meanwhile, rule by rule.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/data/PrefMergeRules.h"

namespace engine {
namespace {

using Kind = PrefMergeRules::Kind;
using Value = std::optional<int>;

PrefValues With(Value v) {
    PrefValues values;
    if (v) values.Set("k", *v);
    return values;
}

Value Of(const PrefValues& values) {
    const PrefValue* v = values.Find("k");
    return v ? Value(std::get<int>(*v)) : std::nullopt;
}

struct Case {
    const char* what;
    Kind merge;
    Value base, ours, theirs;
    Value stored, memory;
};

// base: what this copy last read or wrote; ours: its value now; theirs: what is stored now.
const Case kCases[] = {
    {"nobody else saved: ours stands", Kind::LastWriter, 5, 7, 5, 7, 7},
    {"nobody else saved: a copy alone may clear a flag", Kind::Flag, 1, 0, 1, 0, 0},
    {"only the other copy changed a setting: theirs", Kind::LastWriter, 5, 5, 9, 9, 9},
    {"both changed a setting: the saving copy's", Kind::LastWriter, 5, 7, 9, 7, 7},
    {"the other copy set a flag we never touched", Kind::Flag, std::nullopt, std::nullopt, 1, 1, 1},
    {"both changed a flag, one set it: set", Kind::Flag, 0, 2, 1, 1, 1},
    {"the other copy deleted a key we kept as it was", Kind::LastWriter, 5, 5, std::nullopt, std::nullopt,
     std::nullopt},
    {"coins: both copies' earnings count", Kind::Count, 50, 60, 53, 63, 60},
    {"coins: our spending comes off their earnings", Kind::Count, 50, 40, 53, 43, 40},
    {"coins: only they changed", Kind::Count, 50, 50, 20, 20, 50},
    {"coins: a fresh key counts from 0", Kind::Count, std::nullopt, 7, 4, 11, 7},
    {"coins: the sum stops at the int maximum", Kind::Count, 0, 2147483000, 2147483000, 2147483647, 2147483000},
};

TEST(PrefMergeRules, EachRuleMergesBothCopiesChanges) {
    LogCapture quiet;
    for (const Case& c : kCases) {
        const PrefMergeRules rules({{"k", c.merge}});
        const auto result = rules.Merge(With(c.ours), With(c.base), With(c.theirs));
        EXPECT_EQ(Of(result.stored), c.stored) << c.what;
        EXPECT_EQ(Of(result.memory), c.memory) << c.what;
    }
}

// Coins written by two copies that keep caching their own balance: after any number of
// alternating saves the store holds the start plus both copies' changes.
TEST(PrefMergeRules, RepeatedCountMergesAddUpBothCopiesChanges) {
    const PrefMergeRules rules({{"k", Kind::Count}});
    PrefValues disk = With(100), baseA = disk, baseB = disk;
    int a = 100, b = 100;
    for (int round = 0; round < 5; ++round) {
        a += 3;
        auto ra = rules.Merge(With(a), baseA, disk);
        disk = ra.stored, baseA = ra.memory;
        b -= 2;
        auto rb = rules.Merge(With(b), baseB, disk);
        disk = rb.stored, baseB = rb.memory;
    }
    EXPECT_EQ(Of(disk), 100 + 5 * 3 - 5 * 2);
}

TEST(PrefMergeRules, TheLevelCountersMoveTogetherWithTheFurtherCopy) {
    const PrefMergeRules rules({{"Level", Kind::Progress}, {"Current", Kind::Progress}});
    auto make = [](int level, int current) {
        PrefValues v;
        v.Set("Level", level);
        v.Set("Current", current);
        return v;
    };
    const PrefValues base = make(3, 2);
    auto ahead = rules.Merge(make(4, 3), base, make(7, 6));
    EXPECT_EQ(ahead.stored, make(7, 6)) << "the other copy got further";
    EXPECT_EQ(ahead.memory, make(7, 6));
    EXPECT_EQ(rules.Merge(make(9, 1), base, make(7, 6)).stored, make(9, 1)) << "ours is further";
    EXPECT_EQ(rules.Merge(make(1, 0), base, base).stored, make(1, 0)) << "a copy alone sets its level back";
}

TEST(PrefMergeRules, TheFirstMatchingPatternDecides) {
    const PrefMergeRules rules({{"DataValue Money", Kind::Count, true},
                                {"DataValue VIP*AdsWatched", Kind::Count},
                                {"DataValue *", Kind::Flag, true},
                                {"*Opened", Kind::Flag}});
    EXPECT_EQ(rules.For("DataValue Money").merge, Kind::Count);
    EXPECT_EQ(rules.For("DataValue VIPCapAdsWatched").merge, Kind::Count);
    EXPECT_FALSE(rules.For("DataValue VIPCapAdsWatched").durableAtOnce);
    EXPECT_EQ(rules.For("DataValue Cap").merge, Kind::Flag);
    EXPECT_TRUE(rules.For("DataValue Cap").durableAtOnce);
    EXPECT_EQ(rules.For("TubeSkinRedOpened").merge, Kind::Flag);
    EXPECT_EQ(rules.For("Opened").merge, Kind::Flag);
    EXPECT_EQ(rules.For("Sound").merge, Kind::LastWriter) << "no rule: a last-writer setting";
    EXPECT_FALSE(rules.For("Sound").durableAtOnce);
    EXPECT_FALSE(PrefMergeRules::Matches("a*b", "ab_"));
    EXPECT_TRUE(PrefMergeRules::Matches("a*b", "ab"));
    EXPECT_FALSE(PrefMergeRules::Matches("ab*ba", "aba")) << "head and tail may not overlap";
}

}  // namespace
}  // namespace engine
