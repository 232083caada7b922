// A shared level as a player meets it: the game opened with a level code plays that level
// under its own caption, restarts it, and after the win offers its link and the way back to
// the player's own level; nothing of it is counted (coins, box, level counters, analytics).
// Everything goes through the interface's pointer events.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "apps/tubula/host/SharedLevels.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/PrefStore.h"
#include "engine/scene/Camera.h"
#include "engine/services/SimulatedAdSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedLevel.h"
#include "game/core/Statistics.h"
#include "game/economy/MoneyHandler.h"
#include "game/levelcode/LevelCode.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyPoliciesManager.h"
#include "game/services/MyPoliciesPopUp.h"
#include "game/share/SharedLevelWindow.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kJoystickRange = 160.0f;

// Straight up into its exit, two coins on the way.
const char* kLevel =
    "; shared\nR: up\nr: up\nmap:\n"
    "..............\n..............\n......r.......\n..............\n..............\n......$.......\n"
    "..............\n..............\n..............\n......$.......\n..............\n..............\n"
    "..............\n..............\n..............\n..............\n..............\n..............\n"
    "..............\n......R.......\n..............\n..............\n";

std::string CodeOf(const std::string& text) {
    std::string code, error;
    EXPECT_TRUE(LevelCode::Encode(text, code, error)) << error;
    return code;
}

class SharedLevelScenarioTest : public ::testing::Test {
protected:
    SharedLevelScenarioTest() {
        SharedLevel::Reset();
        // The hosts' own compiler (the tools' LevelMap) and a sink that keeps the link.
        tubula::InstallSharedLevels([this](const std::string& code) { shared = code; });
        engine::services::SimulatedAdSettings::SetLaunchOverrides("fill=1,latency=0.3,fail-load=0,fail-show=0,video=2,seed=5");
        engine::Camera::SetScreenSize(kWidth, kHeight);
    }
    ~SharedLevelScenarioTest() override {
        engine::services::SimulatedAdSettings::SetLaunchOverrides("");
        SharedLevel::Reset();
    }
    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& line : ctx.log.Lines())
            if (line.text.rfind("Ads Event", 0) != 0) std::cout << "  | " << line.text << "\n";
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }
    void Tap(const engine::Component* c) {
        engine::ui::Canvas::UpdateAllLayouts();
        const Vector2 at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        events().PointerDown(0, at);
        ctx.Step();
        events().PointerUp(0, at);
        ctx.Step();
    }
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    // The joystick held from the middle of the screen the way from the head to its exit.
    bool Steer(int frames) {
        Tube* tube = manager->CurrentLevel()->Tubes().at(0);
        TubeExit* exit = nullptr;
        if (!manager->CurrentLevel()->TryGetExit(tube, exit) || !exit) return false;
        Vector2 way = ScreenOf(exit->Waypoint()->Position()) - ScreenOf(tube->Head()->Position());
        way = way / glm::length(way) * kJoystickRange;
        const Vector2 press(kWidth * 0.5f, kHeight * 0.35f);
        events().PointerDown(0, press);
        ctx.Step();
        for (int i = 1; i <= 4; ++i) {
            events().PointerMove(0, press + way * (static_cast<float>(i) / 4.0f));
            ctx.Step();
        }
        const bool connected = ctx.StepUntil([&] { return tube->IsConnectedToExit(); }, frames);
        events().PointerUp(0, press + way);
        ctx.Step();
        return connected;
    }
    // Opens the game scene and accepts the consent pop-up.
    void Open() {
        ASSERT_TRUE(ctx.LoadScene(0));
        auto* ads = ctx.engine.FindObjectOfType<Corvanta::Scripts::MyAds::MyAdsManager>();
        ASSERT_TRUE(ads);
        ads->interstitialFirstTimer = 10000.0f;  // restarts load at once
        ctx.Step(3);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        ui = ctx.engine.FindObjectOfType<SceneUI>();
        window = ctx.engine.FindObjectOfType<SharedLevelWindow>(true);
        ASSERT_TRUE(manager && ui && window);
        auto* policies = ctx.engine.FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesManager>(true);
        ASSERT_TRUE(policies && policies->CurrentPopUp());
        Tap(policies->CurrentPopUp()->acceptButton());
        ASSERT_TRUE(ctx.StepUntil([&] { return !policies->CurrentPopUp(); }, 30));
    }
    std::string Caption() { return ui->GameWindow()->CurrentLevelText()->text(); }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    SceneUI* ui = nullptr;
    SharedLevelWindow* window = nullptr;
    std::string shared;
};

TEST_F(SharedLevelScenarioTest, PlayedRestartedAndWonWithoutCountingThenBackToTheOwnLevel) {
    // A catalogue level past the tutorial's, whichever it is.
    const int own = 6;
    ASSERT_GT(static_cast<int>(ctx.Catalogue()->Levels().size()), own);
    Statistics::SetCurrentLevelNumber(own);
    Statistics::SetPlayerLevel(7);
    MoneyHandler::AddMoney(12);
    MoneyHandler::SaveMoneyData();
    const std::string code = CodeOf(kLevel);
    std::string error;
    ASSERT_TRUE(SharedLevel::Offer(code, error)) << error;
    Open();
    const engine::PrefValues saved = engine::PlayerPrefs::Store().values();

    ASSERT_TRUE(manager->IsPlayingSharedLevel());
    EXPECT_EQ(Caption(), "SHARED LEVEL");
    EXPECT_TRUE(ui->GameWindow()->IsShown());
    EXPECT_FALSE(ctx.log.Contains("Analytics - LevelStart")) << "a shared level is no catalogue level";

    // Half-way up (a coin taken), then restart: the shared level again, the coin given back.
    {
        Tube* tube = manager->CurrentLevel()->Tubes().at(0);
        const Vector2 press(kWidth * 0.5f, kHeight * 0.35f);
        const Vector2 up = ScreenOf(tube->Head()->Position() + Vector3(0, 1, 0)) - ScreenOf(tube->Head()->Position());
        events().PointerDown(0, press);
        ctx.Step();
        events().PointerMove(0, press + up / glm::length(up) * kJoystickRange);
        ASSERT_TRUE(ctx.StepUntil([&] { return MoneyHandler::Balance() == 13; }, 400));
        events().PointerUp(0, press);
        ctx.Step();
    }
    Level* before = manager->CurrentLevel();
    Tap(ui->GameWindow()->RestartButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() != before && manager->CurrentLevel(); }, 30));
    ctx.Step(2);
    EXPECT_TRUE(manager->IsPlayingSharedLevel());
    EXPECT_EQ(manager->CurrentLevel()->Tubes().size(), 1u);
    EXPECT_EQ(Caption(), "SHARED LEVEL");
    EXPECT_EQ(MoneyHandler::Balance(), 12);

    // Won: the shared window, not the victory window (which fills the box); nothing counted.
    ASSERT_TRUE(Steer(900));
    ASSERT_TRUE(ctx.StepUntil([&] { return window->IsShown(); }, 60));
    EXPECT_FALSE(ui->VictoryWindow()->IsShown());
    EXPECT_FALSE(ui->GameWindow()->IsShown());
    ctx.Step(120);
    EXPECT_FALSE(ui->VictoryWindow()->IsShown());
    EXPECT_EQ(Statistics::PlayerLevel(), 7);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), own);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), 12);
    EXPECT_TRUE(engine::PlayerPrefs::Store().values() == saved)
        << "before:\n" << saved.ToText() << "\nafter:\n" << engine::PlayerPrefs::Store().values().ToText();
    EXPECT_FALSE(ctx.log.Contains("Analytics - LevelWin"));

    // Its link: the app's sink gets the code; the button says so.
    Tap(window->CopyLinkButton());
    EXPECT_EQ(shared, code);
    EXPECT_EQ(window->CopyLinkButton()->GetComponentInChildren<engine::ui::Text>()->text(), SharedLevelWindow::CopiedLabel);

    // Back to the player's own level: the one the counters name, under its number.
    Tap(window->OwnLevelButton());
    ctx.Step(3);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(manager->IsPlayingSharedLevel());
    EXPECT_EQ(manager->CurrentLevelNumber(), own);
    EXPECT_EQ(Caption(), "LEVEL 7");
    EXPECT_TRUE(ui->GameWindow()->IsShown());
    EXPECT_EQ(MoneyHandler::Balance(), 12) << "the shared level's coins went back";
    EXPECT_TRUE(ctx.log.Contains("levelName: " + std::to_string(own) + " "));
    for (const auto& line : ctx.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A code that is refused, or whose level is no level, is never played: the game opens on the
// player's own level.
TEST_F(SharedLevelScenarioTest, RefusedCodesLeaveThePlayersOwnLevel) {
    std::string broken = CodeOf(kLevel);
    broken[broken.size() / 2] = broken[broken.size() / 2] == 'A' ? 'B' : 'A';
    std::string noTube = kLevel;
    noTube.replace(noTube.find("R: up"), 5, "; nothing");
    for (std::size_t i = noTube.find("map:"); (i = noTube.find_first_of("Rr", i)) != std::string::npos;) noTube[i] = '.';
    struct Case {
        std::string code;
        const char* says;
    };
    for (const Case& c : {Case{"", "empty"}, Case{broken, "level code"}, Case{CodeOf(noTube), "not a valid level"}}) {
        std::string error;
        EXPECT_FALSE(SharedLevel::Offer(c.code, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(SharedLevel::Waiting());
    }
    Statistics::SetPlayerLevel(3);
    Open();
    EXPECT_FALSE(manager->IsPlayingSharedLevel());
    EXPECT_EQ(Caption(), "LEVEL 3");
}

}  // namespace
