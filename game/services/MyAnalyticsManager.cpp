/*
 * Turns the game's reports about levels, ads and the tutorial into console lines and product
 * events. Awake loads the saved counters and counts the launch, and Start then sends the session
 * events, so Awake has to run first. LevelStart works out the level's number, loop and random
 * flag, which the later win and fail reports read from the shared state. The two level events it
 * raises drive LevelLengthTimer, whose figure goes into the finish lines.
 */
#include "game/services/MyAnalyticsManager.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DeviceServices.h"
#include "game/services/LevelLengthTimer.h"
#include "game/services/MyProductAnalytics.h"

namespace Corvanta::Scripts::MyAnalytics {

namespace {

struct State {
    MyAnalyticsManager* _instance = nullptr;
    int _totalLevelStartCounter = 0;
    // Until a count is set, this keeps the loop at 1 and the random flag false, since no int is
    // greater than INT_MAX.
    int _totalUniqueLevelsCount = INT_MAX;
    int _levelIncrementalNumber = 0;
    std::string _levelOriginalNumber;
    std::string _levelDifficulty;
    bool _levelRandomizer = true;
    // The last level started, kept across launches so that a retry after a relaunch is not taken
    // for a new level.
    std::string _levelPreviousNumber;
    int _levelLoop = 0;
    bool _levelRandom = false;
    bool _isRestart = false;
    std::string _levelType;
    int _sessionCounter = 0;
};
State& S() {
    static State state;
    return state;
}
const engine::StaticStateReset kReset("MyAnalyticsManager", &MyAnalyticsManager::ResetState);

// The pass through the catalogue; a count of 0 or less would divide by zero, so such a count
// is treated as one level.
int LoopOf(int incremental, int uniqueCount) { return incremental / (uniqueCount > 0 ? uniqueCount : 1) + 1; }

}  // namespace

void MyAnalyticsManager::ResetState() {
    // The saved counters are untouched; the next Awake reads them back.
    S() = State{};
    // Events ignore assignment: their lists are cleared by hand.
    OnLevelStart.Clear();
    OnLevelFinish.Clear();
}

MyAnalyticsManager* MyAnalyticsManager::Instance() { return S()._instance; }
int MyAnalyticsManager::SessionCounter() { return S()._sessionCounter; }
int MyAnalyticsManager::TotalLevelStartCounter() { return S()._totalLevelStartCounter; }
int MyAnalyticsManager::LevelLoop() { return S()._levelLoop; }
bool MyAnalyticsManager::LevelRandom() { return S()._levelRandom; }

void MyAnalyticsManager::Awake() {
    auto& s = S();
    // A second component leaves before the counter is read, so it does not count the launch again
    // while the first one lives.
    if (s._instance) return;
    s._instance = this;
    s._levelIncrementalNumber = engine::PlayerPrefs::GetInt(LevelIncrementalNumberKey, 0);
    s._totalLevelStartCounter = engine::PlayerPrefs::GetInt(TotalLevelStartCounterKey, 0);
    s._levelPreviousNumber = engine::PlayerPrefs::GetString(LevelPreviousNumberKey, "");
    // A missing key reads as 0, so the first launch becomes 1; a stored 4 becomes 5. The new value
    // is saved at once and handed on before Start sends an event.
    s._sessionCounter = engine::PlayerPrefs::GetInt(SessionCounterKey, 0) + 1;
    engine::PlayerPrefs::SetInt(SessionCounterKey, s._sessionCounter);
    MyProductAnalytics::SetSessionCounter(s._sessionCounter);
}

void MyAnalyticsManager::Start() {
    if (_isGameStarted || S()._instance != this) return;
    // Sent ahead of session_start, and only for the launch counted as 1.
    if (S()._sessionCounter == 1) MyProductAnalytics::LogEvent("session_first");
    MyProductAnalytics::LogEvent("session_start", "session_count", S()._sessionCounter, "custom_id",
                                 engine::services::DeviceServices::Current().UniqueDeviceIdentifier());
    _isGameStarted = true;
}

void MyAnalyticsManager::OnDestroy() {
    // The counters stay; only the instance pointer must not outlive its component.
    if (S()._instance == this) S()._instance = nullptr;
}

void MyAnalyticsManager::LevelStart(const std::string& levelRealNumber, const std::string& levelType,
                                    const std::string& levelDiff) {
    auto& s = S();
    s._levelOriginalNumber = levelRealNumber;
    s._levelType = levelType;
    s._levelDifficulty = levelDiff;
    s._totalLevelStartCounter += 1;
    engine::PlayerPrefs::SetInt(TotalLevelStartCounterKey, s._totalLevelStartCounter);
    // The total grows with every start, the incremental number only when the level differs from
    // the last one. After some other level, starts of "5", "5" and "6" add 3 to the total and 2 to
    // the incremental number.
    if (s._levelPreviousNumber != levelRealNumber) {
        s._levelPreviousNumber = levelRealNumber;
        engine::PlayerPrefs::SetString(LevelPreviousNumberKey, s._levelPreviousNumber);
        s._levelIncrementalNumber += 1;
        engine::PlayerPrefs::SetInt(LevelIncrementalNumberKey, s._levelIncrementalNumber);
    }
    // With 10 unique levels, incremental number 4 gives 4 / 10 + 1 = loop 1, and 25 gives 25 / 10
    // + 1 = loop 3.
    s._levelLoop = LoopOf(s._levelIncrementalNumber, s._totalUniqueLevelsCount);
    // With the same 10 levels, 25 counts as random unless the randomizer is switched off; 4 never
    // does.
    s._levelRandom = s._levelIncrementalNumber > s._totalUniqueLevelsCount && s._levelRandomizer;
    engine::Log("Analytics - LevelStart: currentLevel: ", s._levelIncrementalNumber,
                " levelName: ", s._levelOriginalNumber, " totalLevelsPlayed: ", s._totalLevelStartCounter,
                " levelLoop: ", s._levelLoop, " levelDiff: ", s._levelDifficulty, " levelRandom: ", s._levelRandom);
    // Listeners run before the product event is sent; LevelLengthTimer goes back to 0 here.
    OnLevelStart.Raise();
    MyProductAnalytics::LogEvent(s._isRestart ? "level_restart" : "level_started", "level_id",
                                 s._levelIncrementalNumber);
    // The restart mark is good for one start; left set, the following levels would be reported as
    // restarts too.
    if (s._isRestart) {
        s._isRestart = false;
        s._levelRandom = false;
    }
}

void MyAnalyticsManager::LevelWin(int score) {
    auto& s = S();
    engine::Log("Analytics - LevelWin: currentLevel: ", s._levelIncrementalNumber, " levelName: ",
                s._levelOriginalNumber, " totalLevelsPlayed: ", s._totalLevelStartCounter, " score: ", score,
                " time: ", LevelLengthTimer::Value(), " progress: 100 levelDiff: ", s._levelDifficulty);
    // Raised after the line above has read the time. The timer only stops, so its figure stays
    // readable until the next start.
    OnLevelFinish.Raise();
    MyProductAnalytics::LogEvent("level_completed", "level_id", s._levelIncrementalNumber);
}

void MyAnalyticsManager::LevelFailed(int progress, int score) {
    auto& s = S();
    // The result appears in the console line only; the product event is level_failed in both
    // cases. The mark is read but not cleared, as the next LevelStart still needs it.
    const char* result = s._isRestart ? "restart" : "lose";
    engine::Log("Analytics - LevelFailed: currentLevel: ", s._levelIncrementalNumber, " levelName: ",
                s._levelOriginalNumber, " totalLevelsPlayed: ", s._totalLevelStartCounter, " levelDiff: ",
                s._levelDifficulty, " levelLoop: ", s._levelLoop, " levelRandom: ", s._levelRandom, " score: ", score,
                " time: ", LevelLengthTimer::Value(), " progress: ", progress, "Result: ", result);
    OnLevelFinish.Raise();
    MyProductAnalytics::LogEvent("level_failed", "level_id", s._levelIncrementalNumber);
}

// Sends nothing by itself: it marks the next LevelStart as a restart, so it must be called before
// it.
void MyAnalyticsManager::LevelRestart() { S()._isRestart = true; }
// Takes effect at the next LevelStart; the current loop and random flag are not worked out again.
void MyAnalyticsManager::SetUniqueLevelsCount(int value) { S()._totalUniqueLevelsCount = value; }
void MyAnalyticsManager::SetLevelsRandomizer(bool value) { S()._levelRandomizer = value; }

void MyAnalyticsManager::Tutorial(const std::string& currentStepName) {
    engine::Log("Analytics - Tutorial: ", currentStepName);
    MyProductAnalytics::LogEvent("tutorial_" + currentStepName + "started");
}

void MyAnalyticsManager::InterstitialShow(const std::string& placement) {
    MyProductAnalytics::LogEvent("interstitial_started", "placement", placement);
}
void MyAnalyticsManager::InterstitialClosed(const std::string& placement) {
    MyProductAnalytics::LogEvent("interstitial_complete", "placement", placement);
}
void MyAnalyticsManager::RewardedShow(const std::string& placement) {
    MyProductAnalytics::LogEvent("rewarded_started", "placement", placement);
}
void MyAnalyticsManager::RewardedClosed(const std::string& placement, bool gotReward) {
    MyProductAnalytics::LogEvent("rewarded_complete", "placement", placement, "got_reward", gotReward);
}
void MyAnalyticsManager::BannerShow() { MyProductAnalytics::LogEvent("banner_started"); }
void MyAnalyticsManager::BannerClosed() { MyProductAnalytics::LogEvent("banner_completed"); }

// The result is accepted but left out of the line.
void MyAnalyticsManager::AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                                  const std::string& /*result*/, bool connection) {
    engine::Log("Ads Event: ", name, " ", adType, " ", placement, " ", connection);
}

TUBULA_REGISTER_COMPONENT(MyAnalyticsManager)

}  // namespace Corvanta::Scripts::MyAnalytics
