// The settings panel of the real game scene, played through taps: the gear opens and closes
// it, its switches change what the player hears, feels and sees, and the switches survive a
// restart through the real file store.
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/StaticState.h"
#include "engine/data/FilePrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Settings.h"
#include "game/feedback/ColorBlindMode.h"
#include "game/feedback/ColorBlindSymbols.h"
#include "game/feedback/ColorSymbol.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/ui/SettingButton.h"
#include "tests/game/support/GameContext.h"

namespace {

namespace fs = std::filesystem;

// One run of the game: a fresh engine on the game scene at a phone's screen size.
class Session {
public:
    // `store`, when given, replaces the test's in-memory store before the scene comes up.
    explicit Session(int width = 1080, int height = 1920, std::unique_ptr<engine::PrefStore> store = nullptr) {
        if (store) engine::PlayerPrefs::SetStore(std::move(store));
        // After the context: making it forgets every process-wide state, backends included.
        haptics = static_cast<engine::HapticsRecorder*>(
            &engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>()));
        engine::Camera::SetScreenSize(width, height);
        ok = ctx.LoadScene(1);
        ctx.Step(3);
    }
    engine::GameObject* Find(const std::string& name) { return ctx.engine.FindGameObject(name); }
    engine::Vector2 CentreOf(const std::string& name) {
        engine::ui::Canvas::UpdateAllLayouts();
        return Find(name)->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    void TapAt(const engine::Vector2& p) {
        auto& events = engine::ui::EventSystem::current();
        events.PointerDown(0, p);
        ctx.Step();
        events.PointerUp(0, p);
        ctx.Step(2);
    }
    void Tap(const std::string& name) { TapAt(CentreOf(name)); }
    bool PanelOpen() {
        engine::GameObject* go = nullptr;
        ctx.engine.VisitObjects([&](engine::GameObject& o) {
            if (o.name() == "SettingsPanel") go = &o;
            return go != nullptr;
        });
        return go && go->activeSelf();
    }
    std::string Sprite(const std::string& switchName) {
        engine::ui::Image* icon = nullptr;
        ctx.engine.VisitObjects([&](engine::GameObject& o) {
            if (o.name() == switchName) icon = o.transform()->Find("Icon")->gameObject()->GetComponent<engine::ui::Image>();
            return icon != nullptr;
        });
        return icon ? icon->sprite() : "";
    }
    std::pair<int, int> MutedOfAll() {
        int muted = 0, all = 0;
        for (auto* s : ctx.engine.FindObjectsOfType<engine::AudioSource>(true)) {
            ++all;
            muted += s->mute();
        }
        return {muted, all};
    }
    std::size_t SymbolCount() { return ctx.engine.FindObjectOfType<ColorBlindSymbols>()->Symbols().size(); }

    gametest::GameContext ctx;
    engine::HapticsRecorder* haptics = nullptr;
    bool ok = false;
};

class SettingsPanelSceneTest : public ::testing::Test {
protected:
    SettingsPanelSceneTest() { Reset(); }
    // Forgets every process-wide state, as a new run of the program starts without it.
    void Reset() { engine::ResetStaticState(); }
    ~SettingsPanelSceneTest() override { engine::ResetStaticState(); }
};

TEST_F(SettingsPanelSceneTest, TheGearOpensThePanelAndATapOutsideClosesIt) {
    Session game;
    ASSERT_TRUE(game.ok);
    EXPECT_FALSE(game.PanelOpen());
    game.Tap("SettingsButton");
    EXPECT_TRUE(game.PanelOpen());
    // The board is covered by the backdrop: the tap closes the panel and selects nothing.
    Tube* selected = game.ctx.engine.FindObjectOfType<TubeSelectionSystem>()->Selected();
    game.TapAt(engine::Vector2(300, 600));
    EXPECT_FALSE(game.PanelOpen());
    EXPECT_EQ(game.ctx.engine.FindObjectOfType<TubeSelectionSystem>()->Selected(), selected);
    game.Tap("SettingsButton");
    game.Tap("SettingsButton");
    EXPECT_FALSE(game.PanelOpen());
}

TEST_F(SettingsPanelSceneTest, TheSwitchesInThePanelMuteTheGameStopVibrationAndShowSymbols) {
    Session game;
    game.ctx.Store().DeleteKey(Settings::SOUND);
    game.Tap("SettingsButton");
    EXPECT_EQ(game.Sprite("SoundSwitch"), "ui/icons/sound_on.png");
    game.Tap("SoundSwitch");
    EXPECT_EQ(game.ctx.Store().GetInt(Settings::SOUND, -1), 0);
    const auto [muted, all] = game.MutedOfAll();
    EXPECT_GE(all, 10);
    EXPECT_EQ(muted, all);
    EXPECT_EQ(game.Sprite("SoundSwitch"), "ui/icons/sound_off.png");

    game.Tap("VibrationSwitch");
    EXPECT_EQ(game.ctx.Store().GetInt(Settings::VIBRATION, -1), 0);
    EXPECT_EQ(game.Sprite("VibrationSwitch"), "ui/icons/vibration_off.png");
    game.haptics->Clear();
    game.Tap("ColorBlindSwitch");
    EXPECT_TRUE(game.haptics->Requests().empty());
    EXPECT_EQ(game.ctx.Store().GetInt(ColorBlindMode::COLOR_BLIND_SYMBOLS, -1), 1);
    EXPECT_EQ(game.SymbolCount(), 2u);
    // Still open: the switches do not close the panel.
    EXPECT_TRUE(game.PanelOpen());
}

TEST_F(SettingsPanelSceneTest, ThePanelStaysWithinTheScreenInLandscapeToo) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{750, 1334}, std::pair{2532, 1170}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        Session game(w, h);
        game.Tap("SettingsButton");
        ASSERT_TRUE(game.PanelOpen());
        engine::ui::Canvas::UpdateAllLayouts();
        const auto card = game.Find("Card")->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_GE(card.x, 0.0f);
        EXPECT_GE(card.y, 0.0f);
        EXPECT_LE(card.x + card.width, static_cast<float>(w));
        EXPECT_LE(card.y + card.height, static_cast<float>(h));
        // Each switch can be pressed: it is the topmost thing under its centre.
        for (const char* name : {"SoundSwitch", "VibrationSwitch", "ColorBlindSwitch"})
            EXPECT_EQ(engine::ui::EventSystem::current().RaycastTopmost(game.CentreOf(name)), game.Find(name)) << name;
    }
}

TEST_F(SettingsPanelSceneTest, TheSwitchesSurviveARestartThroughTheFileStore) {
    const fs::path dir = fs::temp_directory_path() / ("tubula-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Session game;
        engine::PlayerPrefs::SetStore(std::make_unique<engine::FilePrefStore>(dir.string()));
        game.Tap("SettingsButton");
        game.Tap("SoundSwitch");
        game.Tap("VibrationSwitch");
        game.Tap("ColorBlindSwitch");
        // What the host does when the game closes.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    Reset();
    {
        // A new run reads the file back before the scene comes up.
        Session game(1080, 1920, std::make_unique<engine::FilePrefStore>(dir.string()));
        ASSERT_TRUE(game.ok);
        EXPECT_FALSE(Settings::SoundEnabled());
        EXPECT_FALSE(Settings::VibrationEnabled());
        EXPECT_TRUE(ColorBlindMode::Enabled());
        const auto [muted, all] = game.MutedOfAll();
        EXPECT_EQ(muted, all);
        EXPECT_EQ(game.SymbolCount(), 2u);
        game.haptics->Clear();
        game.Tap("SettingsButton");
        EXPECT_TRUE(game.haptics->Requests().empty());
        EXPECT_EQ(game.Sprite("SoundSwitch"), "ui/icons/sound_off.png");
        EXPECT_EQ(game.Sprite("VibrationSwitch"), "ui/icons/vibration_off.png");
        EXPECT_EQ(game.Sprite("ColorBlindSwitch"), "ui/icons/colorblind_on.png");
    }
    fs::remove_all(dir);
}

}  // namespace
