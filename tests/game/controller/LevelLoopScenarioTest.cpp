// The whole level loop as a player goes through it, from the first scene: the consent
// pop-up, level 1 steered into its exit with the joystick and won, the victory window, the
// interstitial after continue (the simulated network always fills) closed with its close
// button, level 2, a restart, a skip paid with a rewarded video, level 3. Everything goes
// through the interface's pointer events: taps on the real buttons, drags on the field.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/services/SimulatedAdSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/economy/Coin.h"
#include "game/economy/MoneyHandler.h"
#include "game/services/AdOverlay.h"
#include "game/services/JsonLinesAnalyticsSink.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyPoliciesManager.h"
#include "game/services/MyPoliciesPopUp.h"
#include "game/services/MyProductAnalytics.h"
#include "game/services/SimulatedAdNetwork.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"
#include "game/ui/FlyMoneyView.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/support/GameContext.h"

namespace {

using Corvanta::Scripts::MyAds::AdOverlay;
using Corvanta::Scripts::MyAds::MyAdsManager;
using Corvanta::Scripts::MyAds::SimulatedAdNetwork;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kJoystickRange = 160.0f;

class LevelLoopScenarioTest : public ::testing::Test {
protected:
    LevelLoopScenarioTest() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("tubula-loop-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        sink = std::make_shared<Corvanta::Scripts::MyAnalytics::JsonLinesAnalyticsSink>(dataDir.string());
        Corvanta::Scripts::MyAnalytics::MyProductAnalytics::SetSink(sink);
        // Ads always fill, load fast and a rewarded video lasts two seconds.
        engine::services::SimulatedAdSettings::SetLaunchOverrides("fill=1,latency=0.3,fail-load=0,fail-show=0,video=2,seed=5");
        engine::Camera::SetScreenSize(kWidth, kHeight);
    }
    ~LevelLoopScenarioTest() override {
        engine::services::SimulatedAdSettings::SetLaunchOverrides("");
        std::filesystem::remove_all(dataDir);
    }

    // A failed run shows what the game said, to see where the loop left the road.
    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& line : ctx.log.Lines())
            if (line.text.rfind("Ads Event", 0) != 0) std::cout << "  | " << line.text << "\n";
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }

    static Vector2 CentreOf(const engine::Component* c) {
        engine::ui::Canvas::UpdateAllLayouts();
        return c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    void Tap(const engine::Component* c) {
        const Vector2 at = CentreOf(c);
        events().PointerDown(0, at);
        ctx.Step();
        events().PointerUp(0, at);
        ctx.Step();
    }
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    // Holds the joystick pushed from the level's first tube head towards its exit until the
    // tube is connected (or `frames` run out), then lets go.
    bool SteerFirstTubeIntoItsExit(int frames = 900) {
        Level* level = manager->CurrentLevel();
        Tube* tube = level->Tubes().at(0);
        TubeExit* exit = nullptr;
        if (!level->TryGetExit(tube, exit) || !exit) return false;
        const Vector2 toExit = ScreenOf(exit->Waypoint()->Position()) - ScreenOf(tube->Head()->Position());
        const Vector2 press(kWidth * 0.5f, kHeight * 0.35f);
        Drag(press, toExit / glm::length(toExit) * kJoystickRange);
        const bool connected = ctx.StepUntil([&] { return tube->IsConnectedToExit(); }, frames);
        events().PointerUp(0, press + toExit / glm::length(toExit) * kJoystickRange);
        ctx.Step();
        return connected;
    }
    void Drag(const Vector2& from, const Vector2& offset) {
        events().PointerDown(0, from);
        ctx.Step();
        for (int i = 1; i <= 4; ++i) {
            events().PointerMove(0, from + offset * (static_cast<float>(i) / 4.0f));
            ctx.Step();
        }
    }
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(sink->path());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.value("event", e.value("name", std::string())));
        return names;
    }
    static bool Shown(const CanvasGroupBased* w) { return w && w->IsShown(); }
    static bool Active(const MyButton* b) { return b && b->gameObject()->activeInHierarchy(); }

    gametest::GameContext ctx;
    std::filesystem::path dataDir;
    std::shared_ptr<Corvanta::Scripts::MyAnalytics::JsonLinesAnalyticsSink> sink;
    LevelManager* manager = nullptr;
};

TEST_F(LevelLoopScenarioTest, ThreeLevelsWonContinuedRestartedAndSkippedThroughTheirWindows) {
    // The catalogue opens with the scripted tutorial levels; the loop is played from the first
    // level after them, whose straight way carries three coins.
    const int first = gametest::GameContext::CatalogueIndexOf("levels/Level1.json");
    ASSERT_GE(first, 0);
    Statistics::SetCurrentLevelNumber(first);
    const auto index = [&](int n) { return "levelName: " + std::to_string(first + n) + " "; };
    // The first scene with its services; the first interstitial may come a second in.
    ASSERT_TRUE(ctx.LoadScene(0));
    auto* ads = ctx.engine.FindObjectOfType<MyAdsManager>();
    ASSERT_TRUE(ads);
    ads->interstitialFirstTimer = 1.0f;
    ctx.Step(3);
    manager = ctx.engine.FindObjectOfType<LevelManager>();
    auto* ui = ctx.engine.FindObjectOfType<SceneUI>();
    auto* network = ctx.engine.FindObjectOfType<SimulatedAdNetwork>(true);
    auto* overlay = ctx.engine.FindObjectOfType<AdOverlay>(true);
    ASSERT_TRUE(manager && ui && network && overlay);
    GameWindow* game = ui->GameWindow();
    VictoryWindow* victory = ui->VictoryWindow();

    // First launch: the consent pop-up, accepted with its button.
    auto* policies = ctx.engine.FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesManager>(true);
    ASSERT_TRUE(policies && policies->CurrentPopUp());
    Tap(policies->CurrentPopUp()->acceptButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return !policies->CurrentPopUp(); }, 30));

    // Level 1: the game window shows its number; analytics know it as index 0.
    ASSERT_TRUE(manager->CurrentLevel());
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first);
    EXPECT_TRUE(Shown(game));
    EXPECT_FALSE(Shown(victory));
    EXPECT_EQ(game->CurrentLevelText()->text(), "LEVEL 1");
    EXPECT_TRUE(ctx.log.Contains("Analytics - LevelStart: currentLevel: 1 " + index(0)));

    // Steered straight up, the head takes the three coins on its way.
    ASSERT_TRUE(SteerFirstTubeIntoItsExit());
    EXPECT_EQ(MoneyHandler::Balance(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), 3) << "a won level's coins are saved at once";
    EXPECT_EQ(Statistics::PlayerLevel(), 2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 1);
    EXPECT_FALSE(Shown(game));
    ASSERT_TRUE(ctx.StepUntil([&] { return Shown(victory); }, 60));
    EXPECT_EQ(victory->CompletedLevelNumberText()->text(), "LEVEL 1");

    // The continue button comes two seconds after the extra reward.
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->RewardedButton()); }, 60));
    EXPECT_FALSE(Active(victory->ContinueButton()));
    ctx.Step(100);
    EXPECT_FALSE(Active(victory->ContinueButton())) << "not before two seconds";
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->ContinueButton()); }, 40));
    ctx.Step(20);  // let it settle where the finger finds it

    // Continue: one interstitial; no level loads while it is on screen.
    Level* won = manager->CurrentLevel();
    const std::size_t starts = ctx.log.Count("[MyAds] InterstitialShow ");
    Tap(victory->ContinueButton());
    EXPECT_EQ(ctx.log.Count("[MyAds] InterstitialShow "), starts + 1);
    ASSERT_TRUE(network->IsShowing());
    ASSERT_TRUE(overlay->adScreen() && overlay->adScreen()->activeInHierarchy());
    ctx.Step(60);
    EXPECT_EQ(manager->CurrentLevel(), won) << "the next level waits for the ad";
    ASSERT_TRUE(ctx.StepUntil([&] { return network->CloseAvailable(); }, 400));
    ctx.Step(5);
    Tap(overlay->closeButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() != won && manager->CurrentLevel(); }, 30));
    ctx.Step(2);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 1);
    EXPECT_TRUE(Shown(game));
    EXPECT_FALSE(Shown(victory));
    EXPECT_EQ(game->CurrentLevelText()->text(), "LEVEL 2");

    // Level 2: a coin picked up, then restart. The same level comes back, its coin taken back,
    // the counters where they were; the analytics report a restart of the same level.
    {
        Level* level = manager->CurrentLevel();
        Tube* tube = level->Tubes().at(0);
        const Vector2 press(kWidth * 0.5f, kHeight * 0.35f);
        const Vector2 up = ScreenOf(tube->Head()->Position() + Vector3(0, 1, 0)) - ScreenOf(tube->Head()->Position());
        Drag(press, up / glm::length(up) * kJoystickRange);
        ASSERT_TRUE(ctx.StepUntil([&] { return MoneyHandler::Balance() == 4; }, 300));
        events().PointerUp(0, press);
        ctx.Step();
    }
    Level* before = manager->CurrentLevel();
    Tap(game->RestartButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() != before && manager->CurrentLevel(); }, 30));
    ctx.Step(2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 1);
    EXPECT_EQ(MoneyHandler::Balance(), 3) << "the abandoned attempt's coin went back";
    ASSERT_TRUE(ctx.engine.FindObjectOfType<FlyMoneyView>());
    ctx.Step(60);  // the coin that was flying lands
    EXPECT_EQ(ctx.engine.FindObjectOfType<FlyMoneyView>()->Shown(), 3) << "and the counter says so";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), 3);
    EXPECT_EQ(Statistics::PlayerLevel(), 2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 1);
    EXPECT_EQ(ctx.log.Count(index(1)), 2u) << "level start sent again with the same index";

    // Skip: pressable once a rewarded video is ready; watched to its end, it completes the
    // level like a win.
    ASSERT_TRUE(ctx.StepUntil([&] { return game->SkipLevelButton()->Interactable(); }, 120));
    Tap(game->SkipLevelButton());
    ASSERT_TRUE(network->IsShowing());
    EXPECT_FALSE(game->SkipLevelButton()->Interactable()) << "no second video while one plays";
    ASSERT_TRUE(ctx.StepUntil([&] { return network->CloseAvailable() && network->VideoProgress() >= 1.0f; }, 400));
    Tap(overlay->closeButton());
    ctx.Step(2);
    EXPECT_TRUE(manager->CurrentLevel()->IsCompleted());
    EXPECT_EQ(Statistics::PlayerLevel(), 3);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 2);
    ASSERT_TRUE(ctx.StepUntil([&] { return Shown(victory); }, 60));
    EXPECT_EQ(victory->CompletedLevelNumberText()->text(), "LEVEL 2");

    // Continue again: the interstitial timer has not run out since the last ad, so level 3
    // loads at once.
    ASSERT_TRUE(ctx.StepUntil([&] { return Active(victory->ContinueButton()); }, 200));
    ctx.Step(20);
    Tap(victory->ContinueButton());
    ctx.Step(2);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Statistics::CurrentLevelNumber(), first + 2);
    EXPECT_EQ(game->CurrentLevelText()->text(), "LEVEL 3");
    EXPECT_TRUE(Shown(game));
    EXPECT_EQ(MoneyHandler::Balance(), 3);

    // The analytics file tells the same story.
    const auto analytics = Analytics();
    std::vector<std::string> levelEvents;
    for (const auto& e : analytics) {
        const std::string name = Names({e})[0];
        if (name.rfind("level_", 0) == 0 || name.rfind("interstitial_", 0) == 0 || name.rfind("rewarded_", 0) == 0)
            levelEvents.push_back(name);
    }
    EXPECT_EQ(levelEvents, (std::vector<std::string>{"level_started", "level_completed", "interstitial_started",
                                                     "interstitial_complete", "level_started", "level_restart",
                                                     "rewarded_started", "rewarded_complete", "level_completed",
                                                     "level_started"}));
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
