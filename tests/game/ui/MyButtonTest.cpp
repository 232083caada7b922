/*
 * Presses a game button built in code on a headless engine and checks what comes out: the click
 * event, the haptic request, the scale and the sprite. The fixture adds a click counter to the
 * shared button scene, whose Press, Release and Tap send pointer events at the button's centre and
 * whose recorder keeps the haptics. Events and haptics need a frame to take effect, so tests step
 * before they read a result. The shrinking follows every press, while the click and its tick also
 * need the button to be interactable.
 */
#include "game/ui/MyButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Settings.h"
#include "tests/game/ui/ButtonTestScene.h"

namespace {

class MyButtonTest : public uitest::ButtonTestScene {
protected:
    MyButtonTest() {
        button = MakeButton<MyButton>("Restart");
        // The handler stays connected only while this subscription is held, which is why it is a
        // member and not a local of the constructor.
        clicks = button->OnClick.Add([this] { ++clicked; });
    }
    float Scale() const { return button->transform()->localScale().x; }

    MyButton* button = nullptr;
    engine::Subscription clicks;
    int clicked = 0;
};

TEST_F(MyButtonTest, AClickRaisesOnClickAndGivesOneLightTick) {
    Tap(button);
    EXPECT_EQ(clicked, 1);
    // The light tick reaches the backend under the name MediumImpact.
    EXPECT_EQ(haptics->Requests(), std::vector<std::string>{"MediumImpact"});
}

TEST_F(MyButtonTest, ItStartsInteractableAndFindsItsPlatformButtonAndImage) {
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(button->PlatformButton(), button->GetComponent<engine::ui::Button>());
    EXPECT_EQ(button->ButtonImage(), button->GetComponent<engine::ui::Image>());
}

TEST_F(MyButtonTest, WithoutAPlatformButtonItAddsOneSoPressesStillWork) {
    MyButton* bare = nullptr;
    {
        // The inner block ends the batch before the button is used, as MakeButton does by
        // returning.
        engine::ConstructionBatch batch;
        auto* rt = engine::ui::RectTransform::Create("Bare", canvas->transform());
        rt->SetSizeDelta({200, 200});
        // The fixture's own button fills 100 units around the centre. At 500 the two do not
        // overlap, so the tap can reach only this one.
        rt->SetAnchoredPosition({0, 500});
        rt->gameObject()->AddComponent<engine::ui::Image>();
        bare = rt->gameObject()->AddComponent<MyButton>();
        batch.AddRoot(rt->gameObject());
    }
    ASSERT_NE(bare->PlatformButton(), nullptr);
    int bareClicks = 0;
    auto s = bare->OnClick.Add([&] { ++bareClicks; });
    Tap(bare);
    EXPECT_EQ(bareClicks, 1);
    EXPECT_EQ(clicked, 0);
}

TEST_F(MyButtonTest, ANotInteractableButtonStillShrinksOnPressButRaisesNothing) {
    button->SetInteractable(false);
    Press(button);
    Step(12);  // longer than the press tween
    EXPECT_NEAR(Scale(), 0.92f, 1e-3f);
    Release(button);
    Step(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(haptics->Requests().empty());
}

TEST_F(MyButtonTest, AnInteractableButtonShrinksOnPressAndSpringsBack) {
    Press(button);
    Step(12);
    EXPECT_NEAR(Scale(), 0.92f, 1e-3f);
    Release(button);
    Step(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_EQ(clicked, 1);
}

TEST_F(MyButtonTest, BecomingInteractableAgainAcceptsClicks) {
    button->SetInteractable(false);
    Tap(button);
    button->SetInteractable(true);
    Tap(button);
    // The tap made while the button was off is dropped, not saved up for later, so only the second
    // one counts.
    EXPECT_EQ(clicked, 1);
}

TEST_F(MyButtonTest, WithVibrationOffAClickRaisesOnClickButNoHaptic) {
    Settings::SetVibrationEnabled(false);
    Tap(button);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(haptics->Requests().empty());
}

TEST_F(MyButtonTest, SpritesFollowTheStateOnlyWhenBothAreSet) {
    struct Case {
        const char* on;
        const char* off;
        const char* shownWhenOff;
        const char* shownWhenOn;
    };
    // The image starts with "start.png"; only a pair of sprites ever replaces it.
    const Case cases[] = {
        {"ui/icons/skip.png", "ui/icons/skip_off.png", "ui/icons/skip_off.png", "ui/icons/skip.png"},
        {"ui/icons/skip.png", "", "start.png", "start.png"},
        {"", "ui/icons/skip_off.png", "start.png", "start.png"},
        {"", "", "start.png", "start.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("on=") + c.on + " off=" + c.off);
        // The image is put back for each case, because a complete pair leaves its own sprite
        // behind and the incomplete pairs must be seen to change nothing.
        button->ButtonImage()->SetSprite("start.png");
        button->SetSprites(c.on, c.off);
        // Off comes first, then on, so both directions go through a real change of state.
        button->SetInteractable(false);
        EXPECT_FALSE(button->Interactable());
        EXPECT_EQ(button->ButtonImage()->sprite(), c.shownWhenOff);
        button->SetInteractable(true);
        EXPECT_TRUE(button->Interactable());
        EXPECT_EQ(button->ButtonImage()->sprite(), c.shownWhenOn);
    }
}

TEST_F(MyButtonTest, ADestroyedSubscriberIsNotCalled) {
    clicks.Reset();
    Tap(button);
    EXPECT_EQ(clicked, 0);
    // The tick comes from the button itself and does not depend on anyone listening to the click.
    EXPECT_EQ(haptics->Requests().size(), 1u);
}

}  // namespace
