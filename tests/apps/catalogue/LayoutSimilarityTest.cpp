#include <gtest/gtest.h>

#include "apps/tools/LayoutSimilarity.h"
#include "apps/tools/LevelLayout.h"
#include "apps/tools/LevelMap.h"

namespace {

// Two tubes, a wall across with a gap, a bridge-free board: small enough to read.
LevelLayout Fixture() {
    LevelLayout l;
    for (int c = 0; c < 9; ++c) l.cells[8][static_cast<std::size_t>(c)] = '#';
    for (int r = 12; r < 18; ++r) l.cells[static_cast<std::size_t>(r)][10] = '#';
    l.cells[5][3] = '$';
    l.tubes = {{'R', 2, 20, LevelLayout::Heading::Up}, {'B', 12, 19, LevelLayout::Heading::Up}};
    l.exits = {{'R', 11, 1, LevelLayout::Heading::Up}, {'B', 0, 4, LevelLayout::Heading::Left}};
    l.mechanics = {{LevelLayout::Kind::Bar, 9, 8, LevelLayout::Heading::Right, false}};
    return l;
}

LevelLayout Compiled(const LevelLayout& layout) {
    nlohmann::ordered_json level;
    LevelMap::Error error;
    EXPECT_TRUE(LevelMap::Compile(layout.Source("fixture"), "Fixture", level, error)) << error.Text();
    return LevelLayout::FromTemplate(level);
}

TEST(LevelLayout, ReadsBackWhatItsSourceCompilesTo) {
    const LevelLayout original = Fixture();
    for (LevelLayout::Symmetry s : LevelLayout::Symmetries) {
        const LevelLayout turned = original.Transformed(s);
        const LevelLayout back = Compiled(turned);
        EXPECT_EQ(back.cells, turned.cells);
        ASSERT_EQ(back.tubes.size(), 2u);
        ASSERT_EQ(back.mechanics.size(), 1u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(back.tubes[i].column, turned.tubes[i].column);
            EXPECT_EQ(back.tubes[i].row, turned.tubes[i].row);
            EXPECT_EQ(back.tubes[i].heading, turned.tubes[i].heading);
            EXPECT_EQ(back.exits[i].heading, turned.exits[i].heading);
            EXPECT_EQ(back.exits[i].tube, turned.tubes[i].tube);
        }
        EXPECT_EQ(back.mechanics[0].direction, turned.mechanics[0].direction);
        EXPECT_EQ(back.mechanics[0].clockwise, turned.mechanics[0].clockwise);
    }
}

TEST(LevelLayout, WalksRoundWallsAndOverBridges) {
    LevelLayout l;
    for (int c = 0; c < LevelLayout::Columns; ++c) l.cells[10][static_cast<std::size_t>(c)] = '#';
    l.tubes = {{'R', 5, 20, LevelLayout::Heading::Up}};
    l.exits = {{'R', 5, 1, LevelLayout::Heading::Up}};
    EXPECT_EQ(l.PathLengths(), std::vector<int>{-1}) << "a wall across cuts the exit off";
    l.mechanics = {{LevelLayout::Kind::Bridge, 5, 10, LevelLayout::Heading::Up, false}};
    EXPECT_EQ(l.PathLengths(), std::vector<int>{19}) << "a bridge carries the way over it";
}

TEST(LayoutSimilarity, ScoresCopiesMirrorsAndNeighboursAgainstOtherLevels) {
    const LevelLayout a = Fixture();
    LevelLayout recoloured = a;
    recoloured.tubes[0].tube = recoloured.exits[0].tube = 'G';
    LevelLayout moreCoins = a;
    moreCoins.cells[15][4] = '$';
    LevelLayout wallMoved = a;  // the wall across one row lower
    wallMoved.cells[8] = std::string(LevelLayout::Columns, '.');
    for (int c = 0; c < 9; ++c) wallMoved.cells[9][static_cast<std::size_t>(c)] = '#';
    LevelLayout other;  // a different puzzle: one tube, a divider down the middle
    for (int r = 4; r < 22; ++r) other.cells[static_cast<std::size_t>(r)][7] = '#';
    other.tubes = {{'R', 3, 20, LevelLayout::Heading::Up}};
    other.exits = {{'R', 10, 20, LevelLayout::Heading::Down}};
    struct Case {
        const char* what;
        LevelLayout b;
        bool nearCopy;
    } cases[] = {
        {"itself", a, true},
        {"its mirror image", a.Transformed(LevelLayout::Symmetry::MirrorLeftRight), true},
        {"upside down", a.Transformed(LevelLayout::Symmetry::MirrorUpDown), true},
        {"turned half round", a.Transformed(LevelLayout::Symmetry::HalfTurn), true},
        {"other colours", recoloured, true},
        {"more coins", moreCoins, true},
        {"a wall moved a cell", wallMoved, true},
        {"another puzzle", other, false},
    };
    for (const Case& c : cases) {
        const double score = LayoutSimilarity::Score(a, c.b);
        EXPECT_EQ(score >= LayoutSimilarity::NearCopy, c.nearCopy) << c.what << ": " << score;
        EXPECT_DOUBLE_EQ(score, LayoutSimilarity::Score(c.b, a)) << c.what << ": the score is symmetric";
    }
    EXPECT_LT(LayoutSimilarity::Aligned(a, a.Transformed(LevelLayout::Symmetry::MirrorLeftRight)), LayoutSimilarity::NearCopy)
        << "a mirror image only matches once it is mirrored back";
}

}  // namespace
