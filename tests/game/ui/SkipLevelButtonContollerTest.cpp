// The skip button's level-start prompt: shown on every load, gone at the first claimed
// interaction, and its hint ten seconds after that interaction, cancelled by a new level.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/input/ScreenClickSystem.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"
#include "game/ui/SkipLevelButtonContoller.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::anim::Animator;

// Drives the skip button's component with nothing but a level-loaded event, a user-interaction
// event and simulated frames, then reads the result off the two animators. The constructor builds
// the object graph by hand and runs one frame, so each test starts with the component set up. No
// scene is loaded and no pointer input is sent.
class SkipPrompt : public ::testing::Test {
protected:
    SkipPrompt() {
        auto& assets = engine::AssetDatabase::Current();
        manager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        clicks = engine::GameObject::Create("Router")->AddComponent<ScreenClickSystem>();
        button = engine::GameObject::Create("Skip")->AddComponent<Animator>();
        button->SetController(assets.Load<engine::anim::AnimatorController>("ui/animators/skipButton.json"));
        hint = engine::GameObject::Create("Hint")->AddComponent<Animator>();
        hint->SetController(assets.Load<engine::anim::AnimatorController>("ui/animators/skipHint.json"));
        auto* holder = engine::GameObject::Create("SkipLevelButtonContoller");
        holder->SetActive(false);
        // The references are handed over while the holder is inactive, so the component already
        // has them when the activation below takes effect.
        holder->AddComponent<SkipLevelButtonContoller>()->SetUp(manager, clicks, button, hint, 10);
        holder->SetActive(true);
        ctx.Step();
    }
    // Runs s seconds at 60 frames each. The added half rounds to the nearest frame instead of
    // truncating: 9.9 gives 594 frames and 0.2 gives 12.
    void Seconds(float s) { ctx.Step(static_cast<int>(s * 60 + 0.5f)); }
    // The active flag is tested first, so the animator's state is not asked for while the hint is
    // switched off.
    bool HintPlaying() { return hint->gameObject()->activeSelf() && hint->IsInState("Playing"); }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    ScreenClickSystem* clicks = nullptr;
    Animator* button = nullptr;
    Animator* hint = nullptr;
};

}  // namespace

TEST_F(SkipPrompt, ShowsOnLoadHidesAtTheFirstInteractionAndHintsTenSecondsLater) {
    manager->OnLevelLoaded.Raise();
    ctx.Step();
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_TRUE(button->IsInState("Showing") || button->IsInState("Shown"));
    Seconds(3);  // no interaction yet: no hint however long
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    clicks->UserInteracted.Raise();
    ctx.Step();
    EXPECT_TRUE(button->IsInState("Resting"));
    clicks->UserInteracted.Raise();  // only the first counts
    Seconds(9.9f);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    // 594 and 12 frames make 606, just past the 600 of the ten-second wait.
    Seconds(0.2f);
    EXPECT_TRUE(HintPlaying());
}

TEST_F(SkipPrompt, ARestartWithinTenSecondsCancelsThePendingHintAndTheNewLevelCountsFromItsOwnInteraction) {
    manager->OnLevelLoaded.Raise();
    clicks->UserInteracted.Raise();
    Seconds(6);
    manager->OnLevelLoaded.Raise();  // restart
    ctx.Step();
    EXPECT_TRUE(button->IsInState("Showing") || button->IsInState("Shown"));
    // By now over 720 frames have passed since the first level's interaction, so its hint would be
    // showing had the restart not dropped it.
    Seconds(6);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "the first level's hint is cancelled";
    clicks->UserInteracted.Raise();
    Seconds(9.9f);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(HintPlaying());
    manager->OnLevelLoaded.Raise();  // a playing hint is hidden by the next level
    ctx.Step();
    EXPECT_FALSE(hint->gameObject()->activeSelf());
}
