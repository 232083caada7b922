// The settings panel's controls built in code: the sound and vibration switches with their
// haptic ticks, the gear's panel toggle and its 5-second hold, and the developer tuning
// controls.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/ColorBlindMode.h"
#include "game/feedback/VibrationHandler.h"
#include "game/input/TubeController.h"
#include "game/ui/ColorBlindButton.h"
#include "game/ui/GameTimeChanger.h"
#include "game/ui/HideSettingsButton.h"
#include "game/ui/JoystickColorChanger.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SoundButton.h"
#include "game/ui/TubeSpeedChanger.h"
#include "game/ui/VibroButton.h"
#include "tests/game/ui/ButtonTestScene.h"

namespace {

using Corvanta::MyHapticTypes;
using Corvanta::VibrationHandler;
using Requests = std::vector<std::string>;

// Adds to the button scene a way to look between a tap and the end of its frame, when the haptic
// requests have been made but not yet played.
class SettingsControlsTest : public uitest::ButtonTestScene {
protected:
    // Delivers the queued pointer events now, before the frame's end plays the haptics.
    void Deliver() { engine::ui::EventSystem::current().Flush(); }
    // Unlike Tap(), this runs no frame, so the requests can still be read with Pending(). A test
    // that wants to see them at the backend has to call Step() itself.
    void TapNow(engine::Component* c) {
        Press(c);
        Release(c);
        Deliver();
    }
    std::vector<MyHapticTypes> Pending() { return VibrationHandler::Instance()->PendingRequests(); }

    engine::AudioSource* AddSource(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetPlayOnAwake(false);
        return s;
    }
    // Counts inactive sources as well, so a source that is switched off cannot escape the sound
    // switch unnoticed.
    int Muted() {
        int n = 0;
        for (auto* s : engine.FindObjectsOfType<engine::AudioSource>(true)) n += s->mute();
        return n;
    }
};

// ---- sound ----------------------------------------------------------------------------

class SoundButtonTest : public SettingsControlsTest {
protected:
    SoundButtonTest() {
        AddSource("Stretch");
        // One of the two sources is inactive, and a count of 2 in the tests shows that it is muted
        // too. Both exist before the audio manager is added.
        AddSource("Win")->gameObject()->SetActive(false);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        engine::ConstructionBatch batch;
        auto* rt = engine::ui::RectTransform::Create("Sound", canvas->transform());
        rt->SetSizeDelta({200, 200});
        rt->gameObject()->AddComponent<engine::ui::Image>();
        auto* icon = engine::ui::RectTransform::Create("Icon", rt)->gameObject()->AddComponent<engine::ui::Image>();
        button = rt->gameObject()->AddComponent<SoundButton>();
        button->SetUp(audio);
        button->SetImages(icon, "ui/icons/sound_on.png", "ui/icons/sound_off.png");
        batch.AddRoot(rt->gameObject());
        // The local variable hides the member of the same name, so the member has to be reached
        // through this.
        this->icon = icon;
    }
    AudioManager* audio = nullptr;
    SoundButton* button = nullptr;
    engine::ui::Image* icon = nullptr;
};

TEST_F(SoundButtonTest, ItShowsTheStoredSwitchBeforeTheFirstFrame) {
    Step();
    // Nothing is stored in the fresh preferences, so this is also the default: sound on.
    EXPECT_EQ(icon->sprite(), "ui/icons/sound_on.png");
}

TEST_F(SoundButtonTest, PressingWithSoundOnStoresZeroMutesEverySourceAndTicksTwice) {
    Step();
    TapNow(button);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::SOUND, -1), 0);
    EXPECT_EQ(Muted(), 2);
    EXPECT_EQ(icon->sprite(), "ui/icons/sound_off.png");
    // The press's own tick and the switch's: two requests, merged into one vibration.
    EXPECT_EQ(Pending(), (std::vector<MyHapticTypes>{MyHapticTypes::LightImpact, MyHapticTypes::LightImpact}));
    // The end of the frame plays what has gathered, and two equal requests come out as a single
    // vibration.
    Step();
    EXPECT_EQ(haptics->Requests(), Requests{"MediumImpact"});
}

TEST_F(SoundButtonTest, PressingAgainStoresOneAndUnmutesEverySource) {
    Step();
    TapNow(button);
    TapNow(button);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::SOUND, -1), 1);
    EXPECT_EQ(Muted(), 0);
    EXPECT_EQ(icon->sprite(), "ui/icons/sound_on.png");
}

TEST_F(SoundButtonTest, WithoutItsAudioManagerSetItUsesTheScenesOne) {
    // Takes away the manager that the fixture had set, so the button has to find the one in the
    // scene by itself.
    button->SetUp(nullptr);
    Step();
    TapNow(button);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::SOUND, -1), 0);
    EXPECT_EQ(Muted(), 2);
}

TEST_F(SoundButtonTest, WithVibrationOffTheSoundSwitchGivesNoTick) {
    Settings::SetVibrationEnabled(false);
    Step();
    TapNow(button);
    Step();
    // The switch still works; both the press's tick and the switch's are held back.
    EXPECT_EQ(Muted(), 2);
    EXPECT_TRUE(haptics->Requests().empty());
}

// ---- vibration ------------------------------------------------------------------------

TEST_F(SettingsControlsTest, TheVibrationSwitchTicksExactlyOnceBeforeTurningOffOrAfterTurningOn) {
    auto* button = MakeButton<VibroButton>("Vibration");
    auto* icon = button->ButtonImage();
    button->SetImages(icon, "on.png", "off.png");
    struct Case {
        bool before;
        int stored;
        const char* shows;
    };
    // Turning off, the tick has to be requested while vibration is still on. Turning on, a request
    // made before the change would be refused, so it has to come after it.
    const Case cases[] = {{true, 0, "off.png"}, {false, 1, "on.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? "turning off" : "turning on");
        // Sets the start of each case directly, so it does not depend on where the case before
        // ended. The frame and the Clear() after it leave an empty recorder for the tap.
        Settings::SetVibrationEnabled(c.before);
        Step();
        haptics->Clear();
        TapNow(button);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::VIBRATION, -1), c.stored);
        // One request, where the sound switch makes two: the press's own tick and the switch's
        // must not both come through here.
        EXPECT_EQ(Pending(), std::vector<MyHapticTypes>{MyHapticTypes::LightImpact});
        Step();
        EXPECT_EQ(haptics->Requests(), Requests{"MediumImpact"});
        EXPECT_EQ(icon->sprite(), c.shows);
    }
}

TEST_F(SettingsControlsTest, TheColourSymbolSwitchIsOffByDefaultAndStoresItsOwnKey) {
    auto* button = MakeButton<ColorBlindButton>("Symbols");
    button->SetImages(button->ButtonImage(), "on.png", "off.png");
    Step();
    EXPECT_FALSE(ColorBlindMode::Enabled());
    EXPECT_EQ(button->ButtonImage()->sprite(), "off.png");
    std::vector<bool> announced;
    // The subscription must be kept in a variable, since the handler is connected only as long as
    // it lives.
    auto sub = ColorBlindMode::Changed().Add([&](bool on) { announced.push_back(on); });
    Tap(button);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ColorBlindMode::COLOR_BLIND_SYMBOLS, -1), 1);
    EXPECT_EQ(button->ButtonImage()->sprite(), "on.png");
    Tap(button);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ColorBlindMode::COLOR_BLIND_SYMBOLS, -1), 0);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    // Sound and vibration are left alone.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Settings::SOUND));
    // Asks for the keys and not for their values: the switch must not write them at all, not even
    // with their defaults.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Settings::VIBRATION));
}

// ---- the gear -------------------------------------------------------------------------

class SettingButtonTest : public SettingsControlsTest {
protected:
    SettingButtonTest() {
        engine::ConstructionBatch batch;
        auto* panelRt = engine::ui::RectTransform::Create("Panel", canvas->transform());
        panelRt->SetAnchors({0, 0}, {1, 1});
        panelRt->SetSizeDelta({0, 0});
        panel = panelRt->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        auto* backdropRt = engine::ui::RectTransform::Create("Backdrop", panelRt);
        backdropRt->SetAnchors({0, 0}, {1, 1});
        backdropRt->SetSizeDelta({0, 0});
        backdropRt->gameObject()->AddComponent<engine::ui::Image>();
        backdrop = backdropRt->gameObject()->AddComponent<HideSettingsButton>();
        batch.AddRoot(panelRt->gameObject());

        // The gear is created after the panel under the same canvas, so it lies in front of the
        // backdrop that fills the screen. Behind it, a tap on the gear would land on the backdrop
        // while the panel is open.
        auto* gearRt = engine::ui::RectTransform::Create("Gear", canvas->transform());
        gearRt->SetSizeDelta({150, 150});
        // Away from the centre, because a tap on the backdrop goes to the centre of the screen and
        // must not hit the gear.
        gearRt->SetAnchoredPosition({300, 700});
        gearRt->gameObject()->AddComponent<engine::ui::Image>();
        face = engine::ui::RectTransform::Create("Face", gearRt)->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        gear = gearRt->gameObject()->AddComponent<SettingButton>();
        gear->SetUp(face, panel, backdrop);
        batch.AddRoot(gearRt->gameObject());
    }
    // Open means that the panel is active, visible and takes input, and that the gear's normal
    // face is hidden. Checking them together catches a panel that is seen but cannot be used.
    bool PanelOpen() const {
        return panel->gameObject()->activeSelf() && panel->interactable() && panel->blocksRaycasts() &&
               panel->alpha() == 1.0f && face->alpha() == 0.0f;
    }
    // The panel's alpha is left out, because an inactive object is not drawn whatever its alpha
    // is.
    bool PanelClosed() const {
        return !panel->gameObject()->activeSelf() && !panel->interactable() && !panel->blocksRaycasts() &&
               face->alpha() == 1.0f;
    }
    // Holds the gear down for `seconds` of game time, then lets go.
    void Hold(float seconds) {
        Press(gear);
        // The frame delivers the press before the clock is read, so the time is counted from a
        // gear that is already held.
        Step();
        const float start = engine::Time::time();
        // Measures game time, not frames, so the hold lasts as long as asked at any time scale
        // above zero. The frame limit only stops a wait that would never end.
        engine.RunUntil([&] { return engine::Time::time() - start >= seconds; }, 100000);
        Release(gear);
        Step();
    }

    engine::ui::CanvasGroup* panel = nullptr;
    engine::ui::CanvasGroup* face = nullptr;
    HideSettingsButton* backdrop = nullptr;
    SettingButton* gear = nullptr;
    engine::LogCapture log;
};

TEST_F(SettingButtonTest, ThePanelStartsClosedAndEachPressTogglesIt) {
    // No frame has run yet, so the set-up alone must have closed the panel.
    EXPECT_TRUE(PanelClosed());
    int clicks = 0;
    auto sub = gear->OnClick.Add([&] { ++clicks; });
    Tap(gear);
    EXPECT_TRUE(gear->IsActivated());
    EXPECT_TRUE(PanelOpen());
    Tap(gear);
    EXPECT_FALSE(gear->IsActivated());
    EXPECT_TRUE(PanelClosed());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(haptics->Requests(), (Requests{"MediumImpact", "MediumImpact"}));
}

TEST_F(SettingButtonTest, TheGearTogglesThePanelEvenWhenNotInteractableButRaisesNothing) {
    int clicks = 0;
    auto sub = gear->OnClick.Add([&] { ++clicks; });
    gear->SetInteractable(false);
    Tap(gear);
    // The panel follows the press itself and not the click event, which a button that is not
    // interactable does not raise.
    EXPECT_TRUE(PanelOpen());
    Tap(gear);
    EXPECT_TRUE(PanelClosed());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(haptics->Requests().empty());
}

TEST_F(SettingButtonTest, ATapOnTheBackdropClosesAnOpenPanel) {
    Tap(gear);
    ASSERT_TRUE(PanelOpen());
    Tap(backdrop);
    EXPECT_TRUE(PanelClosed());
    // Closing from the backdrop must also clear the gear's own state. If it stayed activated, the
    // next tap on the gear would try to close a closed panel instead of opening it.
    EXPECT_FALSE(gear->IsActivated());
    // The next press on the gear opens it again.
    Tap(gear);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(SettingButtonTest, OnlyAHoldLongerThanFiveSecondsAsksForTheDeveloperScreenOncePerHold) {
    struct Case {
        float seconds;
        std::size_t asks;
    };
    // 4.9 and 5.1 lie close on both sides of the limit. Twelve seconds contain the limit twice, so
    // a single request shows that the count does not start again within one hold.
    const Case cases[] = {{0.5f, 0}, {4.9f, 0}, {5.1f, 1}, {12.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The count starts anew for each hold, so the expected numbers are per hold and not a
        // running total.
        log.Clear();
        Hold(c.seconds);
        EXPECT_FALSE(gear->IsHeld());
        EXPECT_EQ(log.Count(SettingButton::NothingToOpenMessage), c.asks);
    }
}

TEST_F(SettingButtonTest, AListeningDeveloperScreenIsAskedInsteadOfTheLog) {
    int asked = 0;
    auto sub = gear->DebugScreenRequested.Add([&] { ++asked; });
    // Two separate holds ask twice: letting go makes the gear ready to ask again.
    Hold(5.5f);
    Hold(5.5f);
    EXPECT_EQ(asked, 2);
    // The log message is for the case that nobody listens, so with a listener it must not appear.
    EXPECT_EQ(log.Count(SettingButton::NothingToOpenMessage), 0u);
}

TEST_F(SettingButtonTest, TheHoldCountsGameTime) {
    // At half speed, a frame of a sixtieth of a second moves game time by only half of that.
    engine::Time::SetTimeScale(0.5f);
    Press(gear);
    Step();
    engine.RunFrames(60 * 8);  // 8 s of real time, 4 s of game time
    EXPECT_EQ(log.Count(SettingButton::NothingToOpenMessage), 0u);
    // Three more seconds make 11 s of real time and 5.5 s of game time, which is past the limit.
    // Counted in real time, the request would have come during the first eight seconds.
    engine.RunFrames(60 * 3);
    EXPECT_EQ(log.Count(SettingButton::NothingToOpenMessage), 1u);
    Release(gear);
    Step();
}

// ---- developer tuning controls --------------------------------------------------------

TEST_F(SettingsControlsTest, TheTubeSpeedSliderSetsOnlySpeedsFromOneToTenButTheLabelShowsEveryValue) {
    TubeController* controller = nullptr;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* label = nullptr;
    {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Tuning");
        controller = go->AddComponent<TubeController>();
        slider = engine::ui::RectTransform::Create("Slider", canvas->transform())->gameObject()->AddComponent<engine::ui::Slider>();
        // The slider must reach past ten, or it would clamp 12 itself and the changer's own limit
        // would never be tried.
        slider->SetMaxValue(20);
        label = engine::ui::RectTransform::Create("Label", canvas->transform())->gameObject()->AddComponent<engine::ui::Text>();
        go->AddComponent<TubeSpeedChanger>()->SetUp(controller, slider, label);
        batch.AddRoot(go);
    }

    // The set-up alone puts 3 on the slider and on the label, before anyone has moved it.
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(label->text(), "3");
    struct Case {
        float value;
        float speed;
        const char* label;
    };
    // The order matters, because a refused value leaves the speed of the case before: 12 keeps the
    // 5 and 0.5 keeps the 1. Both limits, 1 and 10, are accepted. The label shows the slider's
    // value even when the speed does not follow it.
    const Case cases[] = {{5, 5, "5"}, {12, 5, "12"}, {1, 1, "1"}, {0.5f, 1, "0.5"}, {10, 10, "10"}, {2.5f, 2.5f, "2.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(controller->Speed(), c.speed);
        EXPECT_EQ(label->text(), c.label);
    }
}

TEST_F(SettingsControlsTest, TheGameSpeedSliderSetsTheTimeScale) {
    auto* rt = engine::ui::RectTransform::Create("Game speed", canvas->transform());
    auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
    // Set above the 2 used below, so that the slider passes it on unclamped.
    slider->SetMaxValue(3);
    // The changer sits on the slider's own object and is given no reference, so it has to find the
    // slider there.
    auto* changer = rt->gameObject()->AddComponent<GameTimeChanger>();
    slider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    // Called directly, without the slider, the handler sets the scale in the same way.
    changer->OnValueChange(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(SettingsControlsTest, TheJoystickColourChangesBothItsImages) {
    auto* border = engine::ui::RectTransform::Create("Border", canvas->transform())->gameObject()->AddComponent<engine::ui::Image>();
    auto* handle = engine::ui::RectTransform::Create("Handle", canvas->transform())->gameObject()->AddComponent<engine::ui::Image>();
    auto* changer = engine::GameObject::Create("Colour")->AddComponent<JoystickColorChanger>();
    changer->SetUp(border, handle);
    // All four parts differ, alpha included, so a swapped or dropped channel would show in the
    // comparison.
    const engine::Color orange(1.0f, 0.5f, 0.1f, 0.8f);
    changer->ChangeColor(orange);
    EXPECT_EQ(border->color(), orange);
    EXPECT_EQ(handle->color(), orange);
}

}  // namespace
