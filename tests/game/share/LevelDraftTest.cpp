// The editor's draft: what a finger puts on the board becomes the level text form the game
// compiles, and a stored draft comes back as it was left.
#include "game/share/LevelDraft.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/tools/LevelMap.h"

namespace {

using Tool = LevelDraft::Tool;

bool Compiles(const std::string& text, std::string& why) {
    nlohmann::ordered_json level;
    LevelMap::Error error;
    const bool ok = LevelMap::Compile(text, "Draft", level, error);
    why = error.Text();
    return ok;
}

TEST(LevelDraft, DrawnLevelsCompileAndComeBackFromTheirText) {
    LevelDraft draft;
    for (int c = 0; c < 5; ++c) draft.Apply(Tool::Wall, 10, c);
    draft.Apply(Tool::Tube, 20, 2, 0);
    draft.Apply(Tool::Exit, 2, 2, 0);
    draft.Apply(Tool::Tube, 20, 9, 3);
    draft.Apply(Tool::Exit, 2, 9, 3);
    draft.Apply(Tool::Coin, 15, 2);
    draft.Apply(Tool::Bridge, 12, 6);
    draft.Apply(Tool::Turn, 12, 6);     // the bridge now runs right
    draft.Apply(Tool::Block, 6, 11);
    draft.Apply(Tool::Turn, 6, 11);     // vertical
    draft.Apply(Tool::Bar, 8, 4);
    for (int i = 0; i < 4; ++i) draft.Apply(Tool::Turn, 8, 4);  // round once: the other sense
    const std::string text = draft.ToText();
    std::string why;
    EXPECT_TRUE(Compiles(text, why)) << why << "\n" << text;
    EXPECT_NE(text.find("1: bridge right"), std::string::npos) << text;
    EXPECT_NE(text.find("2: block vertical"), std::string::npos) << text;
    EXPECT_NE(text.find("3: bar up cw"), std::string::npos) << text;
    LevelDraft back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(back.ToText(), text);
}

TEST(LevelDraft, OneTubeAndOneExitOfEachColourMoveWhenPlacedAgain) {
    LevelDraft draft;
    draft.Apply(Tool::Tube, 20, 2, 1);
    draft.Apply(Tool::Turn, 20, 2);  // right
    draft.Apply(Tool::Tube, 18, 4, 1);
    EXPECT_EQ(draft.At(20, 2), '.');
    EXPECT_EQ(draft.At(18, 4), 'B');
    EXPECT_EQ(draft.HeadingAt(18, 4), LevelDraft::Heading::Right) << "the moved tube keeps its heading";
    draft.Apply(Tool::Wall, 18, 4);
    EXPECT_EQ(draft.ToText().find("B:"), std::string::npos) << "a tube drawn over is gone from the legend";
    EXPECT_FALSE(draft.Apply(Tool::Erase, 0, 0)) << "nothing to erase";
    EXPECT_FALSE(draft.Apply(Tool::Wall, 22, 0)) << "off the board";
}

TEST(LevelDraft, NineMechanicsAtMostAndBadTextsAreRefused) {
    LevelDraft draft;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(draft.Apply(Tool::Block, i * 2, 1));
    EXPECT_FALSE(draft.Apply(Tool::Block, 19, 1));
    const std::string kept = draft.ToText();
    for (const std::string& bad : {std::string("R: sideways\nmap:\n"), std::string("map:\n.....\n"),
                                   kept.substr(0, kept.size() / 2), std::string("Q: up\nmap:\n")}) {
        EXPECT_FALSE(draft.FromText(bad)) << bad;
        EXPECT_EQ(draft.ToText(), kept);
    }
}

}  // namespace
