// The rewarded-video button's gate: interactable only while a video is ready.
#include "game/ui/MyRewardedAdButton.h"

#include <gtest/gtest.h>

#include "game/services/MyAdsManager.h"
#include "tests/game/ui/ButtonTestScene.h"

namespace {

using Corvanta::Scripts::MyAds::MyAdsManager;

class MyRewardedAdButtonTest : public uitest::ButtonTestScene {
protected:
    MyRewardedAdButtonTest() {
        button = MakeButton<MyRewardedAdButton>("Spin for a video");
        button->SetSprites("ui/icons/skip.png", "ui/icons/skip_off.png");
        clicks = button->OnClick.Add([this] { ++clicked; });
    }
    MyRewardedAdButton* button = nullptr;
    engine::Subscription clicks;
    int clicked = 0;
};

TEST_F(MyRewardedAdButtonTest, BecomesInteractableOnlyWhileAVideoIsReady) {
    struct Case {
        bool loaded;
        bool startsInteractable;
        bool asked;
        bool ends;
    };
    const Case cases[] = {
        {false, false, true, false},  // no video: the request is ignored
        {false, true, false, false},  // ... but turning off always applies
        {false, true, true, true},    // the ignored request leaves it as it was
        {true, false, true, true},
        {true, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loaded " << c.loaded << " from " << c.startsInteractable << " ask "
                                          << c.asked);
        // Reach the starting state the only way the gate allows.
        button->SetRewardedLoaded(true);
        button->SetInteractable(c.startsInteractable);
        button->SetRewardedLoaded(c.loaded);
        button->SetInteractable(c.asked);
        EXPECT_EQ(button->Interactable(), c.ends);
        EXPECT_EQ(button->ButtonImage()->sprite(), button->Interactable() ? "ui/icons/skip.png" : "ui/icons/skip_off.png");
    }
}

TEST_F(MyRewardedAdButtonTest, ItStartsWithoutAVideoAndAReportAloneChangesNothingUntilTheNextRequest) {
    EXPECT_FALSE(button->RewardedLoaded());
    button->SetInteractable(false);
    button->SetRewardedLoaded(true);
    EXPECT_FALSE(button->Interactable());
    button->SetInteractable(true);
    EXPECT_TRUE(button->Interactable());
    Tap(button);
    EXPECT_EQ(clicked, 1);
}

TEST_F(MyRewardedAdButtonTest, AGatedButtonStillPressesButRaisesNothing) {
    button->SetInteractable(false);
    button->SetInteractable(true);  // ignored: no video
    Press(button);
    Step(12);
    EXPECT_LT(button->transform()->localScale().x, 0.95f);
    Release(button);
    Step();
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(haptics->Requests().empty());
}

TEST_F(MyRewardedAdButtonTest, FollowingAvailabilityTurnsTheButtonOnAndOffWithTheVideo) {
    button->SetFollowAvailability(true);
    // Enabling reports the current state at once: no video yet.
    EXPECT_FALSE(button->Interactable());
    MyAdsManager::RewardedLoaded(true);
    EXPECT_TRUE(button->Interactable());
    MyAdsManager::RewardedLoaded(false);
    EXPECT_FALSE(button->Interactable());
    // A disabled button stops listening.
    button->SetEnabled(false);
    MyAdsManager::RewardedLoaded(true);
    EXPECT_FALSE(button->Interactable());
    button->SetEnabled(true);
    EXPECT_TRUE(button->Interactable());
}

}  // namespace
