// The box's fill on the victory window: the caption's rounding, the shadow's fill and the
// linear animation on game time.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BoxPresenter.h"
#include "game/ui/BoxText.h"
#include "game/ui/BoxView.h"
#include "tests/game/support/GameContext.h"

namespace {

// The fixture loads the real victory window prefab, so the wiring of its box, label and shadow
// image is tested along with the presenter. The window belongs to the engine, and the pointers
// kept here are only borrowed.
class BoxPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/ui/victoryWindow.json");
        ASSERT_TRUE(prefab);
        engine::GameObject* window = engine::Instantiate(prefab);
        engine::Transform* box = window->transform()->Find("Panel/Box");
        ASSERT_TRUE(box);
        presenter = box->gameObject()->GetComponent<BoxPresenter>();
        view = box->gameObject()->GetComponent<BoxView>();
        label = box->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(presenter && view && view->ShadowFillImage() && label);
        // With a duration of one second, the time that has passed is also the share of the way
        // covered.
        presenter->SetAnimationDuration(1);
    }
    float Shadow() const { return view->ShadowFillImage()->fillAmount(); }

    gametest::GameContext ctx;
    BoxPresenter* presenter = nullptr;
    BoxView* view = nullptr;
    engine::ui::Text* label = nullptr;
};

}  // namespace

TEST(BoxText, TheCaptionIsThePercentFollowedByUnlocked) {
    EXPECT_EQ(BoxText::Caption(0), "0% UNLOCKED");
    EXPECT_EQ(BoxText::Caption(40), "40% UNLOCKED");
    EXPECT_EQ(BoxText::Caption(100), "100% UNLOCKED");
}

TEST_F(BoxPresenterTest, InitShowsTheValueAtOnceWithTheShadowOverTheLockedPart) {
    presenter->Init(40);
    EXPECT_EQ(label->text(), "40% UNLOCKED");
    EXPECT_FLOAT_EQ(Shadow(), 0.6f);
    presenter->OnBoxUnlocked();
    EXPECT_EQ(label->text(), "0% UNLOCKED");
    EXPECT_FLOAT_EQ(Shadow(), 1.0f);
    EXPECT_EQ(presenter->CurrentUnlockedValue(), 0);
    EXPECT_EQ(presenter->TargetUnlockedValue(), 0);
}

TEST_F(BoxPresenterTest, AnAnimationRunsLinearlyOnGameTimeAndCallsBackOnceItArrives) {
    presenter->Init(20);
    int finished = 0;
    presenter->SetTargetUnlockedValue(40, [&] { ++finished; });
    ctx.Step(15);  // a quarter of a second of 1 s: 25
    EXPECT_EQ(label->text(), "25% UNLOCKED");
    EXPECT_NEAR(Shadow(), 0.75f, 0.005f);
    EXPECT_EQ(presenter->CurrentUnlockedValue(), 20) << "settled only at the end";
    // With the 15 frames before, this makes 65, five more than the 60 that the second takes.
    ctx.Step(50);
    EXPECT_EQ(label->text(), "40% UNLOCKED");
    EXPECT_FLOAT_EQ(Shadow(), 0.6f);
    EXPECT_EQ(finished, 1);
    ctx.Step(30);
    EXPECT_EQ(finished, 1) << "nothing more once settled";

    // The next animation starts from the settled value; the callback stays set.
    presenter->SetTargetUnlockedValue(60, nullptr);
    // A second call for the same target replaces the callback of the first. The sum of 11 is the
    // earlier 1 plus this 10; if the first animation's callback ran again too, it would be 12.
    presenter->SetTargetUnlockedValue(60, [&] { finished += 10; });
    ctx.Step(70);
    EXPECT_EQ(label->text(), "60% UNLOCKED");
    EXPECT_EQ(finished, 11);
}

TEST_F(BoxPresenterTest, HalvesRoundToTheEvenPercent) {
    // From 0 to 5 over one second: after 0.1 s the shown value is 0.5, after 0.3 s 1.5.
    presenter->Init(0);
    presenter->SetAnimationDuration(1);
    presenter->SetTargetUnlockedValue(5, nullptr);
    // A single frame of 0.1 s gives exactly the half. Rounding halves up would show 1 here, not 0.
    ctx.engine.RunFrames(1, 0.1f);
    EXPECT_EQ(label->text(), "0% UNLOCKED");
    // Two more frames make 0.3 s, and 1.5 goes up to 2 where cutting off the fraction would give
    // 1. Together the two checks leave only rounding to even.
    ctx.engine.RunFrames(2, 0.1f);
    EXPECT_EQ(label->text(), "2% UNLOCKED");
}
