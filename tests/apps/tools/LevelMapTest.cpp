#include "apps/tools/LevelMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A legend, then "map:" and the 22 rows, each row given or floor.
std::string Source(const std::string& legend, const std::vector<std::string>& rows) {
    // The legend must end with a newline unless it is empty, because "map:" is appended directly.
    std::string text = legend + "map:\n";
    // Always writes 22 rows: missing ones become floor and extra ones are ignored. A given row is
    // copied as it is, even with the wrong width, which the malformed cases rely on.
    for (int r = 0; r < LevelMap::Rows; ++r)
        text += (r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : std::string(LevelMap::Columns, '.')) + "\n";
    return text;
}

// Returns the first child with the name, or null. The pointer leads into `level`, so it is good
// only while `level` lives and is not changed. The "children" key must exist, as a const lookup
// does not add it.
const Json* Child(const Json& level, const std::string& name) {
    for (const Json& child : level["children"])
        if (child["name"] == name) return &child;
    return nullptr;
}

TEST(LevelMapTest, CompilesTubesExitsWallsMechanicsAndCoinsOntoTheBoard) {
    const std::string source = Source(
        "; two tubes\nB: right\nb: left\nR: up\nr: up\n1: bar right cw\n2: bridge up\n",
        {"r.............",  // row 0: red's exit in the top left cell
         "..............",
         "###...........",  // one three-cell wall
         "###...........",  // the same run below: one box two rows tall
         "......1.......",
         "..2...........",
         "$.............",
         "B............b",
         "..............",
         "..............",
         ".......R......"});
    Json level;
    LevelMap::Error error;
    ASSERT_TRUE(LevelMap::Compile(source, "Level99", level, error)) << error.Text();
    EXPECT_EQ(level["name"], "Level99");
    // The pairs follow the legend's tube order: blue was written first.
    const Json& pairs = level["components"][0]["_tubesWithExits"];
    // The size is asserted before the pairs are read by index.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0]["Tube"], "#blue");
    EXPECT_EQ(pairs[0]["Exit"], "#exitBlue");
    EXPECT_EQ(pairs[1]["Tube"], "#red");

    const Json* wall = Child(level, "Wall1");
    ASSERT_NE(wall, nullptr);
    // Three cells by two rows at half a unit per cell gives 1.5 by 1, with a fixed depth of 2. The
    // JSON library compares whole and floating-point numbers by value, so 1 matches 1.0.
    EXPECT_EQ(wall->at("overrides")["box.size"], Json::array({1.5, 1, 2}));
    // The centre of the cell in column c and row r, both from 0, is at x = -3.25 + 0.5c and y =
    // 5.25 - 0.5r. The box covers columns 0 to 2 and rows 2 to 3, so its centre is at column 1 and
    // row 2.5, giving -2.75 and 4.
    EXPECT_EQ(wall->at("transform")["position"], Json::array({-2.75, 4, -1.25}));
    // The second run of "###" was merged into the first box, so no other wall may appear.
    EXPECT_EQ(Child(level, "Wall2"), nullptr);
    // No character in the map asks for the border; the compiler adds it by itself.
    ASSERT_NE(Child(level, "BorderTop"), nullptr);

    const Json* red = Child(level, "TubeRed");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->at("overrides")["tube._color"], "Red");
    // 'R' is in column 7 of row 10: -3.25 + 3.5 = 0.25 and 5.25 - 5 = 0.25.
    EXPECT_EQ(red->at("transform")["position"], Json::array({0.25, 0.25, -1.25}));
    // The legend's "up" sets the rotation; the map character gives only the position.
    EXPECT_EQ(red->at("transform")["rotation"], Json::array({270, 0, 0}));
    const Json* exitRed = Child(level, "ExitRed");
    ASSERT_NE(exitRed, nullptr);
    EXPECT_EQ(exitRed->at("transform")["position"], Json::array({-3.25, 5.25, -1.25}));
    EXPECT_EQ(Child(level, "ExitBlue")->at("transform")["rotation"], Json::array({0, 270, 90}));

    const Json* bar = Child(level, "Bar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->at("transform")["rotation"], Json::array({0, 0, -90}));
    // The flag comes from "cw" in the legend line, while "right" gives the rotation checked above.
    EXPECT_EQ(bar->at("overrides")["rotatable._isClockwise"], true);
    const Json* bridge = Child(level, "Bridge1");
    ASSERT_NE(bridge, nullptr);
    // Column 2 of row 5. Unlike the tubes, exits, walls and coins, a bridge lies at depth 0 and
    // not -1.25.
    EXPECT_EQ(bridge->at("transform")["position"], Json::array({-2.25, 2.75, 0}));
    EXPECT_EQ(bridge->at("transform")["rotation"], Json::array({0, 0, 90}));
    const Json* coin = Child(level, "Coin1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->at("transform")["position"], Json::array({-3.25, 2.25, -1.25}));
}

// Cells merge downwards only where a run fits the one above. The tube is in row 5 so that the two
// cells ahead of it, rows 4 and 3, are free; the wall in row 2 is the third.
TEST(LevelMapTest, SeparateWallRunsBecomeSeparateBoxes) {
    Json level;
    LevelMap::Error error;
    ASSERT_TRUE(LevelMap::Compile(Source("R: up\nr: up\n", {"r.............", "#.#...........", "##............",
                                                           "..............", "..............", ".R............"}),
                                  "L", level, error))
        << error.Text();
    // Row 1 gives boxes at columns 0 and 2; row 1's column-0 run continues down into row 2,
    // the rest of row 2 is its own box.
    ASSERT_NE(Child(level, "Wall3"), nullptr);
    EXPECT_EQ(Child(level, "Wall4"), nullptr);
    // Column 0 over rows 1 and 2: one cell wide and two rows tall.
    EXPECT_EQ(Child(level, "Wall1")->at("overrides")["box.size"], Json::array({0.5, 1, 2}));
}

// A source that must be refused, with `what` as its label in failures and `message` as the
// complete error text.
struct Malformed {
    const char* what;
    std::string source;
    const char* message;
};

TEST(LevelMapTest, MalformedSourcesSayWhatIsWrongAndWhere) {
    const std::string ok = "R: up\nr: up\n";  // lines 1-2; "map:" is line 3, map row 0 line 4
    const std::vector<std::string> placed = {"r.............", "..............", ".R............"};
    auto with = [&](std::vector<std::string> rows, int row, std::string text) {
        rows.resize(std::max<std::size_t>(rows.size(), static_cast<std::size_t>(row) + 1), std::string(LevelMap::Columns, '.'));
        rows[static_cast<std::size_t>(row)] = text;
        return rows;
    };
    std::string tooManyRows = Source(ok, placed) + "..............\n";
    std::string tooFewRows = ok + "map:\n" + "r.............\n.R............\n";
    const std::vector<Malformed> cases = {
        {"a row too short", Source(ok, with(placed, 5, "......")),
         "line 9, column 7: a map row is 14 cells wide; this one has 6"},
        {"a row too long", Source(ok, with(placed, 6, "...............")),
         "line 10, column 15: a map row is 14 cells wide; this one has 15"},
        {"an unknown character", Source(ok, with(placed, 4, "....x.........")),
         "line 8, column 5: unknown map character 'x' (walls #, floor ., coins $, tubes R B O G V, exits r b o g v, mechanics 1-9)"},
        {"a tube without heading", Source(ok, with(placed, 7, "...B..........")),
         "line 11, column 4: 'B' is not in the legend; give its heading, e.g. 'B: up'"},
        {"a mechanic without legend", Source(ok, with(placed, 7, "...3..........")),
         "line 11, column 4: '3' is not in the legend"},
        {"a tube placed twice", Source(ok, with(placed, 9, "..........R...")),
         "line 13, column 11: 'R' is placed twice (first at line 6, column 2)"},
        {"a tube without its exit", Source("R: up\n", {"..............", "..............", ".R............"}),
         "line 5, column 2: tube 'R' has no exit 'r'"},
        {"an exit without its tube", Source("R: up\nr: up\ng: left\n", with(placed, 8, "g.............")),
         "line 13, column 1: exit 'g' has no tube 'G'"},
        {"a legend entry not on the map", Source(ok + "1: bar up ccw\n", placed),
         "line 3, column 1: '1' is in the legend but not on the map"},
        {"a heading misspelt", Source("R: upp\nr: up\n", placed),
         "line 1, column 4: the heading of 'R' must be one of up, down, left, right"},
        {"a bar without its turn", Source(ok + "1: bar up\n", with(placed, 8, "1.............")),
         "line 3, column 4: a bar is written 'bar DIRECTION cw|ccw' (DIRECTION: up, down, left, right)"},
        {"a block with no axis", Source(ok + "2: block sideways\n", placed),
         "line 3, column 4: a block is written 'block horizontal' or 'block vertical'"},
        {"a bridge with no direction", Source(ok + "3: bridge\n", placed),
         "line 3, column 4: a bridge is written 'bridge DIRECTION' (up, down, left, right)"},
        {"an unknown mechanic", Source(ok + "4: door\n", placed),
         "line 3, column 4: mechanic '4' must be a bar, a block or a bridge"},
        {"a wall given a legend line", Source("#: thick\n" + ok, placed),
         "line 1, column 1: '#' is a wall and takes no legend line"},
        {"a letter that is no tube", Source("X: up\n" + ok, placed),
         "line 1, column 1: 'X' cannot be defined: tubes are R B O G V, exits r b o g v, mechanics 1-9"},
        {"a key defined twice", Source(ok + "R: down\n", placed), "line 3, column 1: 'R' is defined twice (first on line 1)"},
        {"a stray line in the legend", Source("this is no legend\n" + ok, placed),
         "line 1, column 1: expected a legend line such as 'R: up' or the line 'map:'"},
        {"no map at all", ok, "no 'map:' line"},
        {"a map too short", tooFewRows, "line 5: the map needs 22 rows; the file ends after row 2"},
        {"a blank line inside the map", ok + "map:\nr.............\n\n", "line 5, column 1: the map needs 22 rows; row 2 is empty"},
        {"a row after the map", tooManyRows, "line 26, column 1: the map has 22 rows; this line is one too many"},
        {"a tube facing the border", Source("R: left\nr: up\n", placed),
         "line 6, column 2: tube 'R' faces a wall: it needs two free cells ahead (left)"},
        {"a tube facing a wall", Source(ok, with(placed, 1, ".#............")),
         "line 6, column 2: tube 'R' faces a wall: it needs two free cells ahead (up)"},
        {"no tube", Source("", {}), "the map has no tube"},
    };
    for (const Malformed& c : cases) {
        Json level = "untouched";
        LevelMap::Error error;
        EXPECT_FALSE(LevelMap::Compile(c.source, "Bad", level, error)) << c.what;
        EXPECT_EQ(error.Text(), c.message) << c.what;
        EXPECT_EQ(level, "untouched") << c.what;
        // One mistake, one message: level-compile, which reports every fault, says just this.
        std::vector<LevelMap::Error> all;
        EXPECT_FALSE(LevelMap::Compile(c.source, "Bad", level, all)) << c.what;
        ASSERT_FALSE(all.empty()) << c.what;
        EXPECT_EQ(all.size(), 1u) << c.what << ": then " << all.back().Text();
        EXPECT_EQ(all.front().Text(), c.message) << c.what;
    }
}

TEST(LevelMapTest, EveryMistakeIsReportedInTheSourcesOrder) {
    // Lines 1-4 legend, 5 "map:", map row r on line 6 + r.
    const std::string source = Source("X: up\nR: upp\nr: up\n1: door\n",
                                      {"r.....g.......",   // line 6: an exit without its tube
                                       "......",           // line 7: a row too short
                                       "...x......3...",   // line 8: an unknown character, a mechanic not in the legend
                                       "..............", ".R............"});
    Json level = "untouched";
    std::vector<LevelMap::Error> errors;
    EXPECT_FALSE(LevelMap::Compile(source, "Bad", level, errors));
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.Text());
    const std::vector<std::string> expected = {
        "line 1, column 1: 'X' cannot be defined: tubes are R B O G V, exits r b o g v, mechanics 1-9",
        "line 2, column 4: the heading of 'R' must be one of up, down, left, right",
        // (not also "not on the map": a legend line already faulted says enough)
        "line 4, column 4: mechanic '1' must be a bar, a block or a bridge",
        "line 6, column 7: 'g' is not in the legend; give its heading, e.g. 'g: up'",
        "line 7, column 7: a map row is 14 cells wide; this one has 6",
        "line 8, column 4: unknown map character 'x' (walls #, floor ., coins $, tubes R B O G V, exits r b o g v, mechanics 1-9)",
        "line 8, column 11: '3' is not in the legend",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(level, "untouched");
    // The single-fault form gives the first of them.
    LevelMap::Error first;
    EXPECT_FALSE(LevelMap::Compile(source, "Bad", level, first));
    EXPECT_EQ(first.Text(), expected.front());
}

TEST(LevelMapTest, FaultsStopAtTheCapWithAWordThatMoreFollow) {
    std::vector<std::string> rows(LevelMap::Rows, std::string(LevelMap::Columns, 'x'));
    rows[0] = "r.............";
    rows[2] = ".R............";
    std::vector<LevelMap::Error> errors;
    Json level;
    EXPECT_FALSE(LevelMap::Compile(Source("R: up\nr: up\n", rows), "Bad", level, errors, 5));
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0].Text().substr(0, 37), "line 5, column 1: unknown map charact");
    EXPECT_EQ(errors.back().Text(), "more faults follow; the first 4 are shown");
    EXPECT_FALSE(LevelMap::Compile(Source("R: up\nr: up\n", rows), "Bad", level, errors));
    EXPECT_EQ(errors.size(), LevelMap::MaxErrors);
}

// A stable dump means that reading a level file and writing it again changes no byte. It depends
// on ordered_json, which keeps keys in the order they were added, where the library's default type
// sorts them.
TEST(LevelMapTest, DumpIsStableAndEndsWithANewline) {
    Json level;
    LevelMap::Error error;
    ASSERT_TRUE(LevelMap::Compile(Source("R: up\nr: up\n", {"r.............", "..............", "..............", ".R............"}), "L", level, error));
    const std::string text = LevelMap::Dump(level);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(LevelMap::Dump(Json::parse(text)), text);  // key order kept through a re-read
    // Looks for the name on a line of its own with an indent of two spaces, which fixes the layout
    // as well as the content.
    EXPECT_NE(text.find("\n  \"name\": \"L\""), std::string::npos);
}

}  // namespace
