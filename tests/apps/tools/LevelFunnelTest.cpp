#include "apps/tools/LevelFunnel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/tools/FunnelChart.h"

namespace {

std::string Event(const std::string& time, const std::string& name, const std::string& props) {
    return "{\"time\":\"" + time + "\",\"session\":1,\"event\":\"" + name + "\",\"properties\":" + props + "}\n";
}

TEST(LevelFunnelTest, CountsStartsRestartsWinsSkipsAndWhereAnInstallStopped) {
    std::istringstream older(Event("2027-01-01T10:00:00.000Z", "level_started", "{\"level_id\":1}") +
                             Event("2027-01-01T10:00:04.500Z", "level_restart", "{\"level_id\":1}") +
                             Event("2027-01-01T10:00:12.250Z", "level_completed", "{\"level_id\":1}"));
    std::istringstream newer(Event("2027-01-01T10:00:20.000Z", "level_started", "{\"level_id\":2}") +
                             // A skip that was not watched to its reward, then one that was.
                             Event("2027-01-01T10:00:50.000Z", "rewarded_complete",
                                   "{\"placement\":\"game screen btn nextLevel\",\"got_reward\":false}") +
                             Event("2027-01-01T10:01:20.000Z", "rewarded_complete",
                                   "{\"placement\":\"game screen btn nextLevel\",\"got_reward\":true}") +
                             // A box claim's video is no skip.
                             Event("2027-01-01T10:01:30.000Z", "rewarded_complete", "{\"placement\":\"box\",\"got_reward\":true}") +
                             Event("2027-01-01T10:01:40.000Z", "level_started", "{\"level_id\":3}"));
    LevelFunnel funnel;
    funnel.AddInstall({&older, &newer});
    ASSERT_EQ(funnel.levels().size(), 3u);
    const LevelFunnel::Level& first = funnel.levels().at(1);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(first.restarts, 1);
    EXPECT_EQ(first.wins, 1);
    ASSERT_EQ(first.winSeconds.size(), 1u);
    EXPECT_DOUBLE_EQ(first.winSeconds[0], 12.25);  // from the first start, the restart included
    EXPECT_EQ(funnel.levels().at(2).skips, 1);
    EXPECT_EQ(funnel.levels().at(2).stopped, 0);
    EXPECT_EQ(funnel.levels().at(3).stopped, 1);
    EXPECT_EQ(funnel.installs(), 1);
    EXPECT_EQ(funnel.files(), 2);
    EXPECT_EQ(funnel.badLines(), 0);
}

TEST(LevelFunnelTest, BadLinesAreCountedAndSkipped) {
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"no JSON", "this is not json\n"},
        {"a torn line, the next event written on after it", "{\"time\":\"2027-01-01T10:00:5"},
        {"no object", "[1,2,3]\n"},
        {"no name", "{\"time\":\"2027-01-01T10:00:00.000Z\",\"properties\":{}}\n"},
        {"no time", "{\"event\":\"level_started\",\"properties\":{\"level_id\":1}}\n"},
        {"a time that is none", Event("yesterday", "level_started", "{\"level_id\":1}")},
        {"a level event without its level", Event("2027-01-01T10:00:00.000Z", "level_started", "{}")},
        {"a level that is text", Event("2027-01-01T10:00:00.000Z", "level_started", "{\"level_id\":\"1\"}")},
        {"a level below one", Event("2027-01-01T10:00:00.000Z", "level_completed", "{\"level_id\":0}")},
        {"properties that are no object", Event("2027-01-01T10:00:00.000Z", "level_started", "7")},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.line + Event("2027-01-01T10:00:01.000Z", "level_started", "{\"level_id\":5}"));
        LevelFunnel funnel;
        funnel.AddInstall({&in});
        EXPECT_EQ(funnel.badLines(), 1) << c.what;
        // The good line after it still counts.
        EXPECT_EQ(funnel.levels().count(5) ? funnel.levels().at(5).starts : 0, 1) << c.what;
    }
}

TEST(LevelFunnelTest, QuantilesAndTimes) {
    EXPECT_EQ(LevelFunnel::Quantile({}, 0.5), 0.0);
    EXPECT_EQ(LevelFunnel::Quantile({7}, 0.9), 7.0);
    EXPECT_DOUBLE_EQ(LevelFunnel::Quantile({30, 10, 20}, 0.5), 20.0);
    EXPECT_DOUBLE_EQ(LevelFunnel::Quantile({10, 20}, 0.5), 15.0);
    EXPECT_DOUBLE_EQ(LevelFunnel::Quantile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9), 10.0);
    double a = 0, b = 0;
    ASSERT_TRUE(LevelFunnel::ParseTime("2027-01-01T00:00:00.000Z", a));
    ASSERT_TRUE(LevelFunnel::ParseTime("2027-01-02T00:00:01.500Z", b));
    EXPECT_DOUBLE_EQ(b - a, 86401.5);
    EXPECT_FALSE(LevelFunnel::ParseTime("2027-13-01T00:00:00.000Z", a));
    EXPECT_FALSE(LevelFunnel::ParseTime("2027-01-01 00:00:00", a));
}

TEST(LevelFunnelTest, ReadsAFolderOfInstallsWithRotatedFilesOldestFirst) {
    // tests/apps/tools/data/analytics: install a (a rotated file ending in a torn line, then
    // the current one with five more bad lines) and install b.
    LevelFunnel funnel;
    std::string error;
    ASSERT_TRUE(funnel.AddPath("tests/apps/tools/data/analytics", error)) << error;
    EXPECT_EQ(funnel.installs(), 2);
    EXPECT_EQ(funnel.files(), 3);
    EXPECT_EQ(funnel.badLines(), 6);
    const auto& levels = funnel.levels();
    EXPECT_EQ(levels.at(1).wins, 2);
    EXPECT_DOUBLE_EQ(LevelFunnel::Quantile(levels.at(1).winSeconds, 0.5), 15.0);
    // Level 2 was won in a's newer file, 30 s after its start in the older one.
    ASSERT_EQ(levels.at(2).winSeconds.size(), 1u);
    EXPECT_DOUBLE_EQ(levels.at(2).winSeconds[0], 30.0);
    EXPECT_EQ(levels.at(2).restarts, 1);
    EXPECT_EQ(levels.at(2).stopped, 1);  // b
    EXPECT_EQ(levels.at(3).skips, 1);
    EXPECT_EQ(levels.at(4).stopped, 1);  // a
    EXPECT_FALSE(funnel.AddPath("tests/apps/tools/data/no-such-folder", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);

    const std::string table = FunnelChart::Table(funnel);
    EXPECT_NE(table.find("    2       2     1         1      0            30         30        1\n"), std::string::npos) << table;
    const auto dir = std::filesystem::temp_directory_path() / "level-funnel-test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(FunnelChart::WritePng(funnel, (dir / "funnel.png").string(), error)) << error;
    ASSERT_TRUE(FunnelChart::WriteHtml(funnel, (dir / "funnel.html").string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(dir / "funnel.png"), 1000u);
    std::filesystem::remove_all(dir);
}

}  // namespace
