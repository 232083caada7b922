#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/services/DesktopDeviceServices.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "game/services/JsonLinesAnalyticsSink.h"
#include "game/services/MyAnalyticsManager.h"
#include "game/services/MyProductAnalytics.h"

namespace fs = std::filesystem;
using namespace Corvanta::Scripts::MyAnalytics;

namespace {

// Folder for one test, named after the process and the test so that processes running at once do
// not share it. Declare it before the sink: locals are destroyed in reverse order, so the sink
// goes before its folder is removed.
class TempDir {
public:
    TempDir() {
        // GoogleTest gives a null pointer here when no test is running, so a TempDir can only be
        // made inside a test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("tubula-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code does not throw for a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Gives an empty list when the file cannot be opened, since the first getline fails; the callers'
// checks on size or emptiness catch that.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));  // throws on a bad line
    return lines;
}

AnalyticsEvent Event(const std::string& name, int n) {
    AnalyticsEvent e;
    e.time = AnalyticsTimeNow();
    e.session = 3;
    e.name = name;
    // The quotes and the two-byte letter have to survive escaping. The explicit std::string keeps
    // the text from being taken as a bool, which a char pointer can convert to.
    e.properties = {{"level_id", n}, {"got_reward", true}, {"placement", std::string("win screen \"btn\" \xC3\xA9")}};
    return e;
}

}  // namespace

TEST(JsonLinesAnalyticsSink, WritesOneValidJsonObjectPerLineWithTimeSessionEventAndProperties) {
    TempDir dir;
    JsonLinesAnalyticsSink sink(dir.path().string());
    sink.Write(Event("level_started", 1));
    sink.Write(Event("rewarded_complete", 2));
    AnalyticsEvent bare;
    bare.name = "session_first";
    sink.Write(bare);

    const auto lines = ReadLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[0]["session"], 3);
    EXPECT_EQ(lines[0]["properties"]["level_id"], 1);
    EXPECT_EQ(lines[0]["properties"]["got_reward"], true);
    EXPECT_EQ(lines[0]["properties"]["placement"], "win screen \"btn\" \xC3\xA9");
    const std::string time = lines[1]["time"];
    // The 24 characters are 10 for the date, the T, 12 for the time with milliseconds, and the Z.
    EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-23T18:04:05.123Z
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_TRUE(lines[2]["properties"].is_object() && lines[2]["properties"].empty());
}

TEST(JsonLinesAnalyticsSink, KeepsAddingToTheFileOfAnEarlierLaunch) {
    TempDir dir;
    // Each sink is a temporary that is gone at the end of its statement, which stands for two
    // launches one after the other.
    JsonLinesAnalyticsSink(dir.path().string()).Write(Event("a", 1));
    JsonLinesAnalyticsSink(dir.path().string()).Write(Event("b", 2));
    EXPECT_EQ(ReadLines(dir.path() / "analytics.jsonl").size(), 2u);
}

TEST(JsonLinesAnalyticsSink, RotatesToTheSecondFileAtOneMebibyteAndNeverSplitsALine) {
    TempDir dir;
    JsonLinesAnalyticsSink sink(dir.path().string());
    const std::string line = Event("level_completed", 0).ToJsonLine() + "\n";
    // Enough events for a bit more than two files' worth.
    const int count = static_cast<int>(2.3 * 1024 * 1024 / line.size());
    for (int i = 0; i < count; ++i) sink.Write(Event("level_completed", i));

    const fs::path current = dir.path() / "analytics.jsonl", rotated = dir.path() / "analytics.1.jsonl";
    ASSERT_TRUE(fs::exists(rotated));
    EXPECT_LE(fs::file_size(current), 1024u * 1024u);
    EXPECT_LE(fs::file_size(rotated), 1024u * 1024u);
    EXPECT_GT(fs::file_size(rotated), 1024u * 1024u - 2 * line.size());  // filled up to the cap before it moved
    const auto older = ReadLines(rotated), newer = ReadLines(current);
    // The two files hold the newest events in order, ending with the last one written.
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(newer.back()["properties"]["level_id"], count - 1);
    // With 2.3 files' worth of events the log rotates twice and the oldest events are dropped, but
    // none may be missing where the two remaining files meet.
    EXPECT_EQ(older.back()["properties"]["level_id"].get<int>() + 1, newer.front()["properties"]["level_id"].get<int>());
    EXPECT_FALSE(fs::exists(dir.path() / "analytics.2.jsonl"));
}

// A full disk, made by a file-size limit (SIGXFSZ ignored, so a write past it is cut short
// and fails): the file keeps only whole lines, and the event that did not fit is not half in.
TEST(JsonLinesAnalyticsSink, AFullDiskLeavesOnlyWholeLines) {
    TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    const std::string line = Event("level_completed", 0).ToJsonLine() + "\n";
    const rlim_t limit = static_cast<rlim_t>(line.size() * 10 + line.size() / 2);  // ten and a half lines
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fsize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(3);
        JsonLinesAnalyticsSink sink(dir.path().string());
        for (int i = 0; i < 20; ++i) sink.Write(Event("level_completed", i));
        _exit(sink.healthy() ? 4 : 0);  // it must have noticed the failed write
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the write past the limit killed the process";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "3: no limit could be set; 4: the failed write went unnoticed";
    EXPECT_EQ(fs::file_size(file), 10 * line.size()) << "the cut-off eleventh line is removed";
    const auto lines = ReadLines(file);  // every line parses
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.back()["properties"]["level_id"], 9);
}

TEST(JsonLinesAnalyticsSink, ALineCutOffByACrashIsNotGluedToTheNextOne) {
    TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    const std::string whole = Event("a", 1).ToJsonLine() + "\n";
    std::ofstream(file, std::ios::binary) << whole << whole.substr(0, whole.size() / 2);
    JsonLinesAnalyticsSink(dir.path().string()).Write(Event("b", 2));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], whole.substr(0, whole.size() / 2)) << "the fragment stands alone, for readers to skip";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "b");
}

TEST(JsonLinesAnalyticsSink, AFolderThatCannotBeWrittenGivesOneWarningAndTheGameGoesOn) {
    TempDir dir;
    // A file where the folder should be: no one, not even root, can create files under it.
    const fs::path blocked = dir.path() / "blocked";
    std::ofstream(blocked) << "not a folder";
    engine::LogCapture log;
    JsonLinesAnalyticsSink sink((blocked / "save").string());
    for (int i = 0; i < 5; ++i) sink.Write(Event("level_started", i));
    EXPECT_FALSE(sink.healthy());
    EXPECT_EQ(log.Count("Analytics - events are not kept on this device"), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST(JsonLinesAnalyticsSink, TheAnalyticsOfTheDesktopGoToTheSaveFolderAndGoOnWhenItIsReadOnly) {
    TempDir dir;
    const fs::path blocked = dir.path() / "blocked";
    std::ofstream(blocked) << "not a folder";
    engine::ResetStaticState();
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
    engine::services::DeviceServices::Install(
        std::make_unique<engine::services::DesktopDeviceServices>((blocked / "save").string(), "content"));
    {
        // The inner block ends the engine and the log capture before the static state is reset.
        engine::Engine e;
        engine::LogCapture log;
        auto* go = engine::GameObject::Create("Services");
        go->AddComponent<MyProductAnalytics>();
        go->AddComponent<MyAnalyticsManager>();
        e.RunFrames(1);
        MyAnalyticsManager::LevelStart("0", "default", "easy");
        // Level 0 appears as 1 in the log line checked below.
        MyAnalyticsManager::LevelWin(0);
        EXPECT_EQ(log.Count("Analytics - events are not kept on this device"), 1u);
        EXPECT_TRUE(log.Contains("Analytics - LevelWin: currentLevel: 1"));  // the reports go on
        EXPECT_NE(dynamic_cast<JsonLinesAnalyticsSink*>(MyProductAnalytics::Sink()), nullptr);
    }
    engine::ResetStaticState();
    engine::PlayerPrefs::Reset();
}
