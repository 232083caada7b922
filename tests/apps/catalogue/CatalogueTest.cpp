// The catalogue's content rules, checked on the shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "apps/tools/LayoutSimilarity.h"
#include "apps/tools/LevelCatalogue.h"

namespace {

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        levels = new std::vector<LevelCatalogue::Entry>();
        ASSERT_TRUE(LevelCatalogue::Load(TUBULA_SOURCE_DIR, *levels, error)) << error;
    }
    static void TearDownTestSuite() {
        delete levels;
        levels = nullptr;
    }
    static std::vector<LevelCatalogue::Entry>* levels;
};
std::vector<LevelCatalogue::Entry>* Catalogue::levels = nullptr;

TEST_F(Catalogue, OpensWithTheFiveTutorialLevelsThenHoldsAtLeast145More) {
    ASSERT_GE(levels->size(), 150u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ((*levels)[static_cast<std::size_t>(i)].name, "Tutorial" + std::to_string(i + 1));
}

TEST_F(Catalogue, NoTwoLevelsShareALayoutOrNearlySo) {
    std::ostringstream copies;
    for (std::size_t i = 0; i < levels->size(); ++i)
        for (std::size_t j = i + 1; j < levels->size(); ++j) {
            const double score = LayoutSimilarity::Score((*levels)[i].layout, (*levels)[j].layout);
            if (score >= LayoutSimilarity::NearCopy)
                copies << "  level " << i + 1 << " (" << (*levels)[i].name << ") and level " << j + 1 << " ("
                       << (*levels)[j].name << "): " << score << "\n";
        }
    EXPECT_TRUE(copies.str().empty()) << "near-copies (score at least " << LayoutSimilarity::NearCopy << "):\n"
                                      << copies.str();
}

TEST_F(Catalogue, EveryLevelHasAWallAlongEachEdgeOfTheBoard) {
    for (std::size_t i = 0; i < levels->size(); ++i)
        EXPECT_TRUE(LevelCatalogue::Bordered((*levels)[i].level)) << "level " << i + 1 << " (" << (*levels)[i].name << ")";
}

TEST_F(Catalogue, EachIdeaComesBackWithinTenLevelsOfTheLastTimeToTheEnd) {
    constexpr int kMaxGap = 10;
    const int n = static_cast<int>(levels->size());
    for (LevelCatalogue::Idea idea : LevelCatalogue::Ideas) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i)
            if (LevelCatalogue::Has((*levels)[static_cast<std::size_t>(i)].layout, idea)) seen.push_back(i + 1);
        ASSERT_FALSE(seen.empty()) << LevelCatalogue::Name(idea) << " never appears";
        for (std::size_t k = 1; k < seen.size(); ++k)
            EXPECT_LE(seen[k] - seen[k - 1], kMaxGap)
                << LevelCatalogue::Name(idea) << ": levels " << seen[k - 1] << " to " << seen[k] << " go without it";
        EXPECT_GT(seen.back(), n - kMaxGap) << LevelCatalogue::Name(idea) << " is last seen at level " << seen.back();
    }
}

// A head picks a coin up when it passes within a cell of it: some cell next to the coin (or the
// coin's own) must be one a head's centre can reach.
TEST_F(Catalogue, EveryCoinLiesWhereATubeCanGo) {
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const LevelLayout& l = (*levels)[i].layout;
        const auto reach = l.Reachable();
        const auto reached = [&](int c, int r) {
            return c >= 0 && c < LevelLayout::Columns && r >= 0 && r < LevelLayout::Rows &&
                   reach[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '+';
        };
        for (int r = 0; r < LevelLayout::Rows; ++r)
            for (int c = 0; c < LevelLayout::Columns; ++c) {
                if (l.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '$') continue;
                bool near = false;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) near = near || reached(c + dc, r + dr);
                EXPECT_TRUE(near) << "level " << i + 1 << " (" << (*levels)[i].name << "): the coin in row " << r + 1
                                  << ", column " << c + 1;
            }
    }
}

// A player who collects every coin pays for the first spin within the first 15 levels and for
// one every 8 to 12 levels after; one who collects half takes about twice as long.
TEST_F(Catalogue, CoinsPayForARouletteSpinEveryEightToTwelveLevels) {
    const int price = LevelCatalogue::RoulettePrice(TUBULA_SOURCE_DIR);
    ASSERT_GT(price, 0);
    std::vector<int> coins;
    for (const auto& e : *levels) coins.push_back(e.layout.Coins());
    const auto every = LevelCatalogue::SpinLevels(coins, price, 1.0);
    ASSERT_GE(every.size(), 2u);
    EXPECT_LE(every[0], 15);
    for (std::size_t k = 1; k < every.size(); ++k) {
        EXPECT_GE(every[k] - every[k - 1], 8) << "spin " << k + 1 << " at level " << every[k];
        EXPECT_LE(every[k] - every[k - 1], 12) << "spin " << k + 1 << " at level " << every[k];
    }
    EXPECT_GT(every.back(), static_cast<int>(levels->size()) - 12) << "the last levels pay for no spin";
    const auto half = LevelCatalogue::SpinLevels(coins, price, 0.5);
    ASSERT_GE(half.size(), 2u);
    const double everyGap = static_cast<double>(every.back() - every.front()) / static_cast<double>(every.size() - 1);
    const double halfGap = static_cast<double>(half.back() - half.front()) / static_cast<double>(half.size() - 1);
    EXPECT_NEAR(halfGap / everyGap, 2.0, 0.4);
}

TEST(CatalogueSpins, ArePaidWhenTheCoinsReachThePriceAndTheRestCarriesOver) {
    // 4 coins a level, spins at 10: paid after levels 3 (12), 5 (20), 8 (32), 10 (40).
    EXPECT_EQ(LevelCatalogue::SpinLevels(std::vector<int>(10, 4), 10, 1.0), (std::vector<int>{3, 5, 8, 10}));
    EXPECT_EQ(LevelCatalogue::SpinLevels(std::vector<int>(10, 4), 10, 0.5), (std::vector<int>{5, 10}));
    EXPECT_EQ(LevelCatalogue::SpinLevels({25}, 10, 1.0), (std::vector<int>{1, 1})) << "two spins paid by one level";
    EXPECT_TRUE(LevelCatalogue::SpinLevels({5, 5}, 0, 1.0).empty());
}

}  // namespace
