// The developer panel in the real game scene: opened by the settings button's long hold, its
// level list, level-number button, frame-rate counter, tuning controls and hide-all-windows.
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/devtools/CornerTapZone.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/devtools/LevelListScroll.h"
#include "game/ui/GameWindow.h"
#include "game/ui/SettingButton.h"
#include "tests/game/support/GameContext.h"

namespace {

// Works on the objects of the loaded scene 1. The pointers are null until Open() has run, and a
// test that loads the scene again must look up the panel again, since the old one belongs to the
// replaced scene.
class DeveloperPanelTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros require it. A failure here leaves Open() alone, not
    // the calling test.
    void Open() {
        engine::Camera::SetScreenSize(1080, 1920);
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(2);
        panel = ctx.engine.FindObjectOfType<DeveloperPanel>();
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        gear = ctx.engine.FindObjectOfType<SettingButton>();
        ASSERT_TRUE(panel && manager && gear);
    }
    // Clicks a button as the interface does: through its platform button.
    static void Click(engine::GameObject* go) {
        // A path that was not found arrives as null and fails the assertion below instead of being
        // dereferenced.
        auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
        ASSERT_TRUE(button);
        // Raises the event directly, with no pointer position or raycast involved, so whatever
        // covers the button has no influence.
        button->onClick.Raise();
    }
    // Paths are relative to the panel component's own transform. Gives null for an unknown path or
    // before Open().
    engine::GameObject* Find(const std::string& path) {
        auto* canvas = panel;
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    void HoldGear(float seconds) {
        engine::ui::PointerEventData e;
        gear->OnPointerDown(e);
        // At 60 frames per second a hold of 4.9 s is 294 steps and one of 5.2 s about 312, on
        // either side of the 300 that make five seconds.
        ctx.Step(static_cast<int>(seconds * 60.0f));
        gear->OnPointerUp(e);
        ctx.Step();
    }
    engine::ui::CanvasGroup* GameWindowGroup() {
        auto* window = ctx.engine.FindObjectOfType<GameWindow>(true);
        return window ? window->gameObject()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    }

    gametest::GameContext ctx;
    DeveloperPanel* panel = nullptr;
    LevelManager* manager = nullptr;
    SettingButton* gear = nullptr;
};

TEST_F(DeveloperPanelTest, OnlyAHoldOfTheSettingsButtonLongerThanFiveSecondsOpensThePanel) {
    Open();
    EXPECT_FALSE(panel->IsOpen());
    HoldGear(4.9f);
    EXPECT_FALSE(panel->IsOpen());
    HoldGear(5.2f);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(ctx.log.Contains(SettingButton::NothingToOpenMessage));
    Click(Find("Panel/Card/Close"));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(DeveloperPanelTest, TheListHasEveryCatalogueLevelAndAChoiceIsStoredAndLoaded) {
    Open();
    EXPECT_EQ(panel->LevelButtonCount(), static_cast<int>(manager->Levels().size()));
    panel->Open();
    const int index = gametest::GameContext::CatalogueIndexOf("levels/Level3.json");
    ASSERT_GE(index, 0);
    Click(Find("Panel/Card/Levels/Content/Level" + std::to_string(index + 1)));
    ctx.Step(2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), index);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevelNumber"), index);
    EXPECT_EQ(manager->CurrentLevel()->gameObject()->name(), "Level3");
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(DeveloperPanelTest, TheLevelNumberButtonShowsTheLevelAndPlaysTheNextEntryWrappingAtTheEnd) {
    Open();
    panel->Open();
    auto* label = Find("Panel/Card/LevelNumber/Label")->GetComponent<engine::ui::Text>();
    // The stored level number is still 0 here, and the label shows it counted from 1.
    EXPECT_NE(label->text().find("LEVEL 1"), std::string::npos) << label->text();
    Click(Find("Panel/Card/LevelNumber"));
    ctx.Step(2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 1);
    const int last = static_cast<int>(manager->Levels().size()) - 1;
    // Jumps to the last valid index, size - 1, so that the next step has to wrap to 0 instead of
    // reaching size.
    panel->ChooseLevel(last);
    ctx.Step(2);
    panel->PlayNextLevel();
    ctx.Step(2);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 0);
}

TEST_F(DeveloperPanelTest, TheFrameRateCounterIsRememberedAcrossLaunches) {
    Open();
    EXPECT_FALSE(panel->FpsCounterShown());
    panel->Open();
    Click(Find("Panel/Card/FpsToggle"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeveloperPanel::ShowFpsCounterKey), 1);
    // 40 frames are two thirds of a second, which gives the counter time for a reading before its
    // text is compared.
    ctx.Step(40);
    auto* counter = Find("FpsCounter");
    ASSERT_TRUE(counter && counter->activeSelf());
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->text(), "60 FPS") << "headless frames are 1/60 s";

    // Loading the scene again stands in for a new launch: the panel is a new object while the
    // preferences remain, so its state has to come from the stored key.
    ASSERT_TRUE(ctx.LoadScene(1));
    ctx.Step(2);
    panel = ctx.engine.FindObjectOfType<DeveloperPanel>();
    EXPECT_TRUE(panel->FpsCounterShown());
    EXPECT_TRUE(Find("FpsCounter")->activeSelf());
    panel->ToggleFpsCounter();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeveloperPanel::ShowFpsCounterKey), 0);
    EXPECT_FALSE(Find("FpsCounter")->activeSelf());
}

TEST_F(DeveloperPanelTest, HiddenWindowsComeBackAfterTwoQuickCornerTapsOnly) {
    Open();
    engine::ui::CanvasGroup* window = GameWindowGroup();
    ASSERT_TRUE(window);
    ctx.Step(60);  // the game window has faded in
    // Kept so that the return can be compared with the exact earlier value and not with an assumed
    // 1.
    const float shownAlpha = window->alpha();
    ASSERT_GT(shownAlpha, 0.5f) << "the game window is open during play";
    panel->Open();
    Click(Find("Panel/Card/HideWindows"));
    EXPECT_TRUE(panel->WindowsHidden());
    EXPECT_FALSE(panel->IsOpen());
    // No frame is stepped after the click, so hiding must take effect at once, without a fade.
    EXPECT_EQ(window->alpha(), 0.0f);
    EXPECT_FALSE(window->blocksRaycasts());

    // The corner zones sit beside Panel, not inside it, so they can be active while the panel
    // itself is closed.
    auto* corner = Find("Corner0")->GetComponent<CornerTapZone>();
    ASSERT_TRUE(corner->gameObject()->activeSelf());
    corner->Tapped.Raise();
    ctx.Step(90);  // 1.5 s: too slow for a pair
    // Too late to complete a pair, this tap begins a new one: the tap on Corner3 follows 20 frames
    // later, a third of a second, and completes it. The two taps need not hit the same corner.
    corner->Tapped.Raise();
    EXPECT_TRUE(panel->WindowsHidden());
    ctx.Step(20);
    Find("Corner3")->GetComponent<CornerTapZone>()->Tapped.Raise();
    EXPECT_FALSE(panel->WindowsHidden());
    EXPECT_EQ(window->alpha(), shownAlpha);
    EXPECT_FALSE(corner->gameObject()->activeSelf()) << "the corners take no touches while the windows show";
}

TEST_F(DeveloperPanelTest, TheTuningControlsReachTheGameSpeedAndTheJoystickColour) {
    Open();
    panel->Open();
    Find("Panel/Card/GameSpeed")->GetComponent<engine::ui::Slider>()->SetValue(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    // The time scale is set through a static call and not held by the panel, so it is put back to
    // 1 here. The EXPECT above does not end the test, so this line runs even after a mismatch.
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* swatch = Find("Panel/Card/Swatch1");
    Click(swatch);
    auto* joystick = ctx.engine.FindObjectOfType<engine::ui::Joystick>();
    ASSERT_TRUE(joystick);
    engine::Transform* joystickHandle = joystick->transform()->Find("Background/Handle");
    ASSERT_TRUE(joystickHandle);
    const engine::Color want = swatch->GetComponent<engine::ui::Image>()->color();
    const engine::Color got = joystickHandle->gameObject()->GetComponent<engine::ui::Image>()->color();
    // Red, green and blue have to match; alpha is left out of the comparison.
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
}

}  // namespace

namespace {
struct ScreenCase {
    int width, height;
};
class DeveloperPanelOnScreens : public DeveloperPanelTest, public ::testing::WithParamInterface<ScreenCase> {};
}  // namespace

// However many levels the catalogue has, the list keeps within its own area above the
// "Game speed" row, and a drag through the pointer router scrolls the rest into view.
TEST_P(DeveloperPanelOnScreens, TheLevelListNeverRunsOverTheControlsAndScrollsA150LevelCatalogue) {
    Open();
    engine::Camera::SetScreenSize(GetParam().width, GetParam().height);
    panel->Open();
    ctx.Step(2);
    auto* scroll = Find("Panel/Card/Levels") ? Find("Panel/Card/Levels")->GetComponent<LevelListScroll>() : nullptr;
    ASSERT_TRUE(scroll && scroll->Content());
    // As many buttons as a 150-level catalogue gives.
    engine::Transform* content = scroll->Content()->transform();
    auto button = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/ui/devLevelButton.json");
    ASSERT_TRUE(button);
    while (content->childCount() < 150) ASSERT_TRUE(engine::Instantiate(button, content));
    ctx.Step(2);
    engine::ui::Canvas::UpdateAllLayouts();
    const auto rectOf = [&](const std::string& path) {
        return Find(path)->GetComponent<engine::ui::RectTransform>()->screenRect();
    };
    const engine::ui::Rect list = rectOf("Panel/Card/Levels");
    const engine::ui::Rect speed = rectOf("Panel/Card/GameSpeedLabel");
    EXPECT_GE(list.yMin(), speed.yMax()) << "the list's area runs over the Game speed label";
    ASSERT_NE(Find("Panel/Card/Levels")->GetComponent<engine::ui::RectMask2D>(), nullptr) << "rows beyond it are not clipped";

    // Drag up on the list: the last row comes into view, and no further than that.
    const auto lastRect = [&] {
        engine::ui::Canvas::UpdateAllLayouts();
        return content->GetChild(content->childCount() - 1)->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect();
    };
    EXPECT_LT(lastRect().yMin(), list.yMin()) << "150 buttons fit without scrolling?";
    auto& events = engine::ui::EventSystem::current();
    const engine::Vector2 from{list.x + list.width * 0.5f, list.y + list.height * 0.2f};
    for (int pass = 0; pass < 12; ++pass) {
        events.PointerDown(0, from);
        ctx.Step();
        for (int i = 1; i <= 10; ++i) {
            events.PointerMove(0, from + engine::Vector2(0, list.height * 0.07f * i));
            ctx.Step();
        }
        events.PointerUp(0, from + engine::Vector2(0, list.height * 0.7f));
        ctx.Step();
    }
    EXPECT_NEAR(lastRect().yMin(), list.yMin(), 2.0f) << "the last row reaches the list's bottom and stops there";
    EXPECT_TRUE(panel->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Screens, DeveloperPanelOnScreens,
                         ::testing::Values(ScreenCase{390, 844}, ScreenCase{360, 640}, ScreenCase{1080, 1920}, ScreenCase{1280, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
