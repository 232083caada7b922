// The hosts' command line: what each good option sets, and for each bad one the exact line
// the player reads.
#include "apps/tubula/host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using tubula::HostMode;
using tubula::HostOptions;
using tubula::ParseHostOptions;

namespace {

// One accepted command line with the four values read back from the parsed options. The cases
// below fill the fields by position, so a new field goes at the end or every row needs changing.
struct Good {
    std::vector<std::string> args;
    HostMode mode;
    // What FrameBudget() returns, not the raw --frames value: -1 for a plain window run without a
    // limit.
    int frameBudget;
    int width, height;
};

// Rebuilds the command line for failure messages. The space is put in only once the text has
// content, so {"--frames", "7"} gives "--frames 7", and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

}  // namespace

// The default size depends on the mode: 540x960 for a window or a headless run, 1080x1920 for a
// screenshot without a window, and --size replaces either. The literal 120 in the 270x480 case
// ties kDefaultHeadlessFrames to that number, so changing the constant means changing the row too.
TEST(HostOptions, GoodCommandLinesPickTheModeFramesAndSize) {
    const Good cases[] = {
        {{}, HostMode::Window, -1, 540, 960},
        {{"--headless"}, HostMode::Headless, HostOptions::kDefaultHeadlessFrames, 540, 960},
        {{"--headless", "--frames", "30"}, HostMode::Headless, 30, 540, 960},
        {{"--headless", "--frames", "0"}, HostMode::Headless, 0, 540, 960},
        {{"--frames", "7", "--headless"}, HostMode::Headless, 7, 540, 960},
        {{"--screenshot", "out.png"}, HostMode::Screenshot, HostOptions::kDefaultHeadlessFrames, 1080, 1920},
        {{"--screenshot", "out.png", "--size", "270x480"}, HostMode::Screenshot, 120, 270, 480},
        {{"--size", "8192x8192"}, HostMode::Window, -1, 8192, 8192},
        // The window's last frame as the screenshot: a window, but a run of limited length.
        {{"--screenshot", "out.png", "--window"}, HostMode::Window, HostOptions::kDefaultHeadlessFrames, 540, 960},
        {{"--window", "--screenshot", "out.png", "--frames", "3"}, HostMode::Window, 3, 540, 960},
    };
    for (const Good& c : cases) {
        HostOptions options;
        std::string error;
        // A refused line ends the test here, because the options would hold nothing worth
        // comparing. The checks after it are EXPECTs, so one run shows each value that differs.
        ASSERT_TRUE(ParseHostOptions(c.args, options, error)) << Join(c.args) << ": " << error;
        EXPECT_EQ(options.mode, c.mode) << Join(c.args);
        // The same missing --frames means -1 for a plain window but kDefaultHeadlessFrames for a
        // headless or screenshot run, which is why the accessor is compared and not the field.
        EXPECT_EQ(options.FrameBudget(), c.frameBudget) << Join(c.args);
        EXPECT_EQ(options.Width(), c.width) << Join(c.args);
        EXPECT_EQ(options.Height(), c.height) << Join(c.args);
        EXPECT_TRUE(error.empty()) << Join(c.args);
    }
}

TEST(HostOptions, FoldersSceneTapsAndHelpAreKept) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--headless", "--data-dir", "/tmp/d", "--scene", "content/scenes/Game.json",
                                  "--content", "c", "--tap", "540,1700", "--tap", "0,0", "-h"},
                                 options, error))
        << error;
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.scene, "content/scenes/Game.json");
    EXPECT_EQ(options.contentDir, "c");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Taps stay in command line order, and 0,0 is a valid position.
    EXPECT_EQ(options.taps, (std::vector<std::pair<int, int>>{{540, 1700}, {0, 0}}));
    EXPECT_TRUE(options.help);
}

TEST(HostOptions, BadValuesMissingValuesAndConflictingModesAreRefusedWithTheirMessage) {
    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    const Bad cases[] = {
        {{"--frames", "many"}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"many\")"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"-1\")"},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"1.5\")"},
        {{"--frames", ""}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"\")"},
        {{"--frames", "1000000001"}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"1000000001\")"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--scene", "--content", "c"}, "--scene needs a value"},
        {{"--content"}, "--content needs a value"},
        {{"--size", "1080"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"1080\")"},
        {{"--size", "0x1920"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"0x1920\")"},
        {{"--size", "8193x100"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"8193x100\")"},
        {{"--size", "10x"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"10x\")"},
        {{"--size", "1080X1920"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"1080X1920\")"},
        {{"--size"}, "--size needs a value"},
        {{"--tap", "-1,3"}, "--tap needs X,Y in pixels from the top-left, 0 to 16384 (got \"-1,3\")"},
        {{"--tap", "3,4,5"}, "--tap needs X,Y in pixels from the top-left, 0 to 16384 (got \"3,4,5\")"},
        {{"--tap", "540 1700"}, "--tap needs X,Y in pixels from the top-left, 0 to 16384 (got \"540 1700\")"},
        {{"--tap", "16385,3"}, "--tap needs X,Y in pixels from the top-left, 0 to 16384 (got \"16385,3\")"},
        // A frame near the int maximum would overflow the release two frames later.
        {{"--tap", "1,2@2147483647"},
         "--tap needs X,Y@FRAME (pixels 0 to 16384, frames 0 to 1000000000); got \"1,2@2147483647\""},
        {{"--tap", "99999,2@5"}, "--tap needs X,Y@FRAME (pixels 0 to 16384, frames 0 to 1000000000); got \"99999,2@5\""},
        {{"--drag", "1,2,3,4@5-2147483647"},
         "--drag needs X0,Y0,X1,Y1@FROM-TO with FROM before TO (pixels 0 to 16384, frames 0 to 1000000000); got "
         "\"1,2,3,4@5-2147483647\""},
        {{"--tap"}, "--tap needs a value"},
        {{"--headless", "--screenshot", "a.png"}, "--headless and --screenshot exclude each other"},
        {{"--screenshot", "a.png", "--headless"}, "--headless and --screenshot exclude each other"},
        {{"--window", "--headless"}, "--window and --headless exclude each other"},
        {{"--headless", "--window"}, "--window and --headless exclude each other"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"headless"}, "unknown option \"headless\""},
        // The first fault is the one reported.
        {{"--frames", "x", "--fast"}, "--frames needs a whole number of frames from 0 to 1000000000 (got \"x\")"},
    };
    for (const Bad& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, options, error)) << Join(c.args);
        EXPECT_EQ(error, c.message) << Join(c.args);
    }
}

// Both calls fill the same object on purpose: the second, with no arguments, has to clear the
// mode, the frame count and the tap left by the first.
TEST(HostOptions, ParsingStartsFromTheDefaultsEachTime) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--headless", "--frames", "5", "--tap", "1,2"}, options, error));
    ASSERT_TRUE(ParseHostOptions({}, options, error));
    EXPECT_EQ(options.mode, HostMode::Window);
    // The field itself is read here: -1 is its value when --frames was not given.
    EXPECT_EQ(options.frames, -1);
    EXPECT_TRUE(options.taps.empty());
}

TEST(HostOptions, TheUsageNamesEveryOptionTheParserTakes) {
    const std::string usage = tubula::HostUsage("tubula");
    // Searching backwards from position 0 can match only at the very start, so the check is for a
    // prefix.
    EXPECT_EQ(usage.rfind("usage: tubula ", 0), 0u);
    for (const char* option :
         {"--headless", "--window", "--frames", "--data-dir", "--screenshot", "--size", "--tap", "--scene", "--content"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// A tap with "@" joins the drags, in command line order, and one without it stays in `taps`.
// "540,1700@90" becomes a drag from 540,1700 to the same point over frames 90 to 92.
TEST(HostOptions, TimedTapsAndDragsHappenAtTheirFramesAndBadOnesAreRefused) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--tap", "540,1700@90", "--drag", "540,1300,540,1100@20-400", "--tap", "1,2"},
                                 options, error))
        << error;
    // The size is asserted first because the two entries are then read by index.
    ASSERT_EQ(options.drags.size(), 2u);
    const tubula::ScriptedDrag& tap = options.drags[0];
    EXPECT_EQ(std::vector<int>({tap.x0, tap.y0, tap.x1, tap.y1, tap.from, tap.to}),
              std::vector<int>({540, 1700, 540, 1700, 90, 92}))
        << "a timed tap is a drag that stays put for two frames";
    const tubula::ScriptedDrag& drag = options.drags[1];
    EXPECT_EQ(std::vector<int>({drag.x0, drag.y0, drag.x1, drag.y1, drag.from, drag.to}),
              std::vector<int>({540, 1300, 540, 1100, 20, 400}));
    EXPECT_EQ(options.taps, (std::vector<std::pair<int, int>>{{1, 2}})) << "an untimed tap keeps its schedule";

    // A drag must have four coordinates and a frame range that does not run backwards, so "@9-5"
    // and a lone "@5" are both refused. Leaving out "@" is allowed for a tap but not for a drag.
    const std::vector<std::vector<std::string>> bad = {
        {"--tap", "1,2@x"}, {"--tap", "1@5"}, {"--drag", "1,2,3@5-9"}, {"--drag", "1,2,3,4@9-5"},
        {"--drag", "1,2,3,4@5"}, {"--drag", "1,2,3,4"}, {"--drag"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseHostOptions(args, options, error)) << Join(args);
        // args[0] is the option itself, so the message has to name it; both "needs a value" and
        // the longer format hints satisfy the check.
        EXPECT_NE(error.find(args[0] + " needs"), std::string::npos) << error;
    }
}
