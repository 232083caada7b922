#pragma once
// The analytics facade: every report of the game goes through these static operations. It
// keeps four counters in the preference store, writes one console line per report
// ("Analytics - ...") and forwards the events to MyProductAnalytics. One component in the
// first scene reads the counters and counts the launch; its state outlives the scene.
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Corvanta::Scripts::MyAnalytics {

class MyAnalyticsManager : public engine::Component {
public:
    static constexpr const char* LevelIncrementalNumberKey = "Analytics_LevelIncrementalNumber";
    static constexpr const char* LevelPreviousNumberKey = "Analytics_LevelPreviousNumber";
    static constexpr const char* SessionCounterKey = "Analytics_SessionCounter";
    static constexpr const char* TotalLevelStartCounterKey = "Analytics_TotalLevelStartCounter";

    // Raised by LevelStart after its console line, and by LevelWin / LevelFailed after theirs.
    static inline engine::Event<> OnLevelStart;
    static inline engine::Event<> OnLevelFinish;

    static void LevelStart(const std::string& levelRealNumber, const std::string& levelType,
                           const std::string& levelDiff);
    static void LevelWin(int score);
    static void LevelFailed(int progress, int score);
    static void LevelRestart();
    static void SetUniqueLevelsCount(int value);
    static void SetLevelsRandomizer(bool value);
    static void Tutorial(const std::string& currentStepName);

    static void InterstitialShow(const std::string& placement);
    static void InterstitialClosed(const std::string& placement);
    static void RewardedShow(const std::string& placement);
    static void RewardedClosed(const std::string& placement, bool gotReward);
    static void BannerShow();
    static void BannerClosed();
    // A console line only.
    static void AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                         const std::string& result, bool connection);

    // Read-only views of the counters, for the game's own checks and tests.
    static MyAnalyticsManager* Instance();
    static int SessionCounter();
    static int TotalLevelStartCounter();
    static int LevelLoop();
    static bool LevelRandom();

    static void ResetState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _isGameStarted = false;
};

}  // namespace Corvanta::Scripts::MyAnalytics
