/*
 * Runs the analytics calls in the order a play session makes them and checks three outputs: the
 * events that reach the recording sink, the counters kept in PlayerPrefs and the console lines.
 * Launch() imitates an app start, and a second call in the same test is a relaunch that finds the
 * counters the first one stored. The level calls build on each other: LevelStart moves the
 * counters, LevelRestart changes how the next start or loss is reported, and LevelWin or
 * LevelFailed reports the outcome. The last two tests do without Launch(), since they look at what
 * happens before or while the adapter starts.
 */
#include <gtest/gtest.h>

#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/DeviceServices.h"
#include "game/services/LevelLengthTimer.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;
using engine::PlayerPrefs;

namespace {

class Analytics : public ServicesFixture {
protected:
    // One launch of the game: fresh facade state over the same store, the analytics objects
    // of the first scene created and started.
    void Launch() {
        // The reset point empties the store too; a relaunch keeps what was saved.
        auto saved = engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        engine::ResetStaticState();
        engine::PlayerPrefs::SetStore(std::move(saved));
        // The sink is set after the reset and before the components exist, so that what they send
        // at start-up lands in it. Clearing it next leaves the events of this launch alone in the
        // list.
        MyProductAnalytics::SetSink(sink);
        sink->events.clear();
        if (services) engine::Object::DestroyImmediate(services);
        services = engine::GameObject::Create("Services");
        services->AddComponent<MyProductAnalytics>();
        services->AddComponent<MyAnalyticsManager>();
        services->AddComponent<LevelLengthTimer>();
        engine.RunFrames(1);
    }
    // Needs at least one recorded event: back() on an empty vector is undefined.
    const AnalyticsEvent& Last() const { return sink->events.back(); }
    static int LevelId(const AnalyticsEvent& e) { return std::get<int>(e.Property("level_id")); }
};

}  // namespace

TEST_F(Analytics, TheFirstLaunchSendsSessionFirstThenSessionStartAndLaterLaunchesOnlySessionStart) {
    Launch();
    ASSERT_EQ(sink->Names(), (std::vector<std::string>{"session_first", "session_start"}));
    // Refers into the sink's vector, which the second Launch() clears, so every check on `start`
    // has to come before that call.
    const auto& start = sink->events[1];
    EXPECT_EQ(std::get<int>(start.Property("session_count")), 1);
    EXPECT_EQ(std::get<std::string>(start.Property("custom_id")),
              engine::services::DeviceServices::Current().UniqueDeviceIdentifier());
    EXPECT_EQ(start.session, 1);

    Launch();
    ASSERT_EQ(sink->Names(), std::vector<std::string>{"session_start"});
    // The count goes from 1 to 2 because the store outlived the relaunch, and the same stored
    // value keeps session_first from being sent again.
    EXPECT_EQ(std::get<int>(Last().Property("session_count")), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(MyAnalyticsManager::SessionCounterKey), 2);
}

TEST_F(Analytics, RestartingTheSameLevelCountsTheStartButNotANewLevel) {
    Launch();
    MyAnalyticsManager::LevelStart("0", "default", "easy");
    EXPECT_EQ(Last().name, "level_started");
    EXPECT_EQ(LevelId(Last()), 1);

    // Changes the report of the next start: it goes out as level_restart instead of level_started.
    // The number "0" equals the remembered one, so the level id stays 1 while the total of starts
    // goes from 1 to 2.
    MyAnalyticsManager::LevelRestart();
    MyAnalyticsManager::LevelStart("0", "default", "easy");
    EXPECT_EQ(Last().name, "level_restart");
    EXPECT_EQ(LevelId(Last()), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(MyAnalyticsManager::TotalLevelStartCounterKey), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(MyAnalyticsManager::LevelIncrementalNumberKey), 1);

    // The restart flag is used up by that start.
    MyAnalyticsManager::LevelStart("0", "default", "easy");
    EXPECT_EQ(Last().name, "level_started");
}

TEST_F(Analytics, ADifferentLevelNumberCountsBothAndIsRememberedAcrossLaunches) {
    Launch();
    MyAnalyticsManager::LevelStart("0", "default", "easy");
    MyAnalyticsManager::LevelStart("1", "default", "easy");
    // The id is a running count of level changes, not the level number: "0" gave 1 and "1" gives
    // 2.
    EXPECT_EQ(LevelId(Last()), 2);
    EXPECT_EQ(PlayerPrefs::GetString(MyAnalyticsManager::LevelPreviousNumberKey), "1");
    EXPECT_EQ(PlayerPrefs::GetInt(MyAnalyticsManager::TotalLevelStartCounterKey), 2);

    Launch();  // the same level again after a restart of the game is no new level
    MyAnalyticsManager::LevelStart("1", "default", "easy");
    // The remembered "1" was read back from the store, so the id stays 2, while the total still
    // rises from 2 to 3.
    EXPECT_EQ(LevelId(Last()), 2);
    EXPECT_EQ(MyAnalyticsManager::TotalLevelStartCounter(), 3);
    EXPECT_TRUE(log.Contains(
        "Analytics - LevelStart: currentLevel: 2 levelName: 1 totalLevelsPlayed: 3 levelLoop: 1 levelDiff: easy "
        "levelRandom: False"));
}

TEST_F(Analytics, ALossAfterARestartReportsRestartAndOtherwiseLose) {
    Launch();
    MyAnalyticsManager::LevelStart("4", "default", "easy");
    MyAnalyticsManager::LevelFailed(30, 0);
    EXPECT_TRUE(log.Contains(
        "Analytics - LevelFailed: currentLevel: 1 levelName: 4 totalLevelsPlayed: 1 levelDiff: easy levelLoop: 1 "
        "levelRandom: False score: 0 time: 0 progress: 30Result: lose"));
    // No start follows, so the restart flag is still up when the loss is reported. It alters the
    // result word in the console line; the event is level_failed in both cases.
    MyAnalyticsManager::LevelRestart();
    MyAnalyticsManager::LevelFailed(0, 0);
    EXPECT_TRUE(log.Contains("progress: 0Result: restart"));
    EXPECT_EQ(Last().name, "level_failed");
    EXPECT_EQ(LevelId(Last()), 1);
}

TEST_F(Analytics, ALevelWonAfterTwelveAndAHalfSecondsLogsTwelve) {
    Launch();
    int starts = 0, finishes = 0;
    auto s1 = MyAnalyticsManager::OnLevelStart.Add([&] {
        ++starts;
        // Checked inside the handler because the order matters: a listener must find the console
        // line already written when it is called.
        EXPECT_TRUE(log.Contains("Analytics - LevelStart:")) << "raised before its console line";
    });
    auto s2 = MyAnalyticsManager::OnLevelFinish.Add([&] { ++finishes; });
    MyAnalyticsManager::LevelStart("2", "default", "easy");
    // The half second tells dropping the fraction from rounding it up to 13, and keeps the small
    // error of adding 0.1f 125 times well away from a whole second.
    engine.RunFrames(125, 0.1f);  // 12.5 s of game time
    MyAnalyticsManager::LevelWin(0);
    EXPECT_TRUE(log.Contains(
        "Analytics - LevelWin: currentLevel: 1 levelName: 2 totalLevelsPlayed: 1 score: 0 time: 12 progress: 100 "
        "levelDiff: easy"));
    EXPECT_EQ(Last().name, "level_completed");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    // The count stops at the finish and starts again from 0 at the next start.
    engine.RunFrames(30, 0.1f);
    // A timer still running would show 15 here, as 12.5 s plus another 3 s makes 15.5.
    EXPECT_EQ(LevelLengthTimer::Value(), 12);
    MyAnalyticsManager::LevelStart("3", "default", "easy");
    EXPECT_EQ(LevelLengthTimer::Value(), 0);
}

TEST_F(Analytics, TheLoopFigureAndTheRandomFlagFollowTheUniqueLevelCount) {
    Launch();
    MyAnalyticsManager::SetUniqueLevelsCount(2);
    const char* numbers[] = {"0", "1", "5"};
    // The three numbers differ, so each start counts as a new level and the count reaches 3. That
    // is above the unique count of 2, which turns the random flag on.
    for (const char* n : numbers) MyAnalyticsManager::LevelStart(n, "default", "easy");
    EXPECT_EQ(MyAnalyticsManager::LevelLoop(), 2);  // 3 / 2 + 1
    EXPECT_TRUE(MyAnalyticsManager::LevelRandom());
    // With the randomizer off the flag is false even though the count, now 4, is still above 2.
    MyAnalyticsManager::SetLevelsRandomizer(false);
    MyAnalyticsManager::LevelStart("6", "default", "easy");
    EXPECT_FALSE(MyAnalyticsManager::LevelRandom());
    // A count of 0 would divide by zero: it counts as one level.
    MyAnalyticsManager::SetUniqueLevelsCount(0);
    MyAnalyticsManager::LevelStart("7", "default", "easy");
    // The fifth start with the count taken as 1 gives 5 / 1 + 1 = 6.
    EXPECT_EQ(MyAnalyticsManager::LevelLoop(), 6);
}

TEST_F(Analytics, TutorialStepsAndAdOperationsSendTheirEvents) {
    Launch();
    MyAnalyticsManager::Tutorial("step1");
    MyAnalyticsManager::InterstitialShow("p");
    MyAnalyticsManager::InterstitialClosed("p");
    MyAnalyticsManager::RewardedShow("q");
    MyAnalyticsManager::RewardedClosed("q", true);
    MyAnalyticsManager::BannerShow();
    MyAnalyticsManager::BannerClosed();
    // Writes a console line but sends no event, which is why the expected list ends with
    // banner_completed.
    MyAnalyticsManager::AdsEvent("video_ads_started", "rewarded", "q", "start", true);
    const std::vector<std::string> expected = {"session_first",        "session_start",     "tutorial_step1started",
                                               "interstitial_started", "interstitial_complete", "rewarded_started",
                                               "rewarded_complete",    "banner_started",    "banner_completed"};
    EXPECT_EQ(sink->Names(), expected);
    // Index 6 is rewarded_complete, counting the two session events from Launch() as 0 and 1.
    EXPECT_EQ(std::get<bool>(sink->events[6].Property("got_reward")), true);
    EXPECT_TRUE(log.Contains("Analytics - Tutorial: step1"));
    EXPECT_TRUE(log.Contains("Ads Event: video_ads_started rewarded q True"));
}

TEST_F(Analytics, AnEmptyPropertyValueSuppressesTheEvent) {
    Launch();
    sink->events.clear();
    MyProductAnalytics::LogEvent("a", "k", std::string());
    MyProductAnalytics::LogEvent("b", "k", AnalyticsValue{});
    // An empty first value drops the whole event, even though the second property has a value.
    MyProductAnalytics::LogEvent("c", "k", AnalyticsValue{}, "k2", 1);
    MyProductAnalytics::LogEvent("d", "k", 1, "k2", AnalyticsValue{});  // only the second may be empty
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"d"});
}

TEST_F(Analytics, EventsSentBeforeTheAdapterStartsWaitForIt) {
    // Takes away the sink the fixture installed, so the event has nowhere to go and must be held.
    // Setting the sink again delivers it without a further call.
    MyProductAnalytics::SetSink(nullptr);
    MyProductAnalytics::LogEvent("early");
    EXPECT_TRUE(sink->events.empty());
    MyProductAnalytics::SetSink(sink);
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"early"});
}

TEST_F(Analytics, TheApiKeyIsNeverLogged) {
    engine::ResetStaticState();
    auto* go = engine::GameObject::Create("Analytics");
    // The object stays inactive until the key is set, so that start-up runs with the key in place
    // and its console lines are part of what is searched.
    go->SetActive(false);
    auto* product = go->AddComponent<MyProductAnalytics>();
    product->SetKey("secret-analytics-key-1234");
    go->SetActive(true);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-analytics-key-1234"), std::string::npos);
    // Shows that start-up really ran; otherwise a log without the key would prove nothing.
    EXPECT_TRUE(MyProductAnalytics::IsInitialized());
}
