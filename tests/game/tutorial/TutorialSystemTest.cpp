// The tutorial sequencer on a code-built level: two hints with the real hint animator, the
// second with a tap target, and the analytics steps' once-per-installation rule.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/tutorial/MyTutorialAnalytics.h"
#include "game/tutorial/TutorialPart.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialTrigger.h"
#include "tests/game/support/EventRecorder.h"
#include "tests/game/support/GameContext.h"

namespace {

using Tutorial::TutorialPart;
using Tutorial::TutorialSystem;
using Tutorial::TutorialTrigger;

// Fixture for the sequencer without the game scene. Tests call Build, then usually Init, then
// drive the parts by hand and read the result from the parts, the recorder, the log or the stored
// preferences.
class TutorialSystemTest : public ::testing::Test {
protected:
    // The number decides which preference key marks the level as completed: 3 goes with
    // "Completed3". A test that wants a completed level stores the flag before building.
    void Build(int number) {
        auto controller =
            engine::AssetDatabase::Current().Load<engine::anim::AnimatorController>("tutorial/animators/hintDrag.json");
        ASSERT_TRUE(controller);
        auto* root = engine::GameObject::Create("Level");
        level = root->AddComponent<Level>();
        level->SetNumber(number);
        for (int i = 0; i < 2; ++i) {
            auto* hint = engine::GameObject::Create("Hint" + std::to_string(i), root->transform());
            auto* animator = hint->AddComponent<engine::anim::Animator>();
            animator->SetController(controller);
            parts[i] = hint->AddComponent<TutorialPart>();
            std::vector<TutorialTrigger*> triggers;
            // The first hint has no tap target and the second has one, so both kinds can be
            // compared within one level.
            if (i == 1) {
                trigger = engine::GameObject::Create("Tap", hint->transform())->AddComponent<TutorialTrigger>();
                triggers.push_back(trigger);
            }
            parts[i]->SetUp(animator, triggers);
        }
        tutorial = root->AddComponent<TutorialSystem>();
        tutorial->SetUp(level, {parts[0], parts[1]});
        // Listening starts before any test calls Init, so an event raised too early would be
        // counted as well.
        events.Listen(tutorial->Completed, "completed");
        events.Listen(tutorial->PartCompleted, "part completed");
    }

    // Compares whole lines, so the caller passes the step with the underscore that ends it in the
    // log.
    int TutorialLines(const std::string& step) const {
        int n = 0;
        for (const auto& line : ctx.log.Lines()) n += line.text == "Analytics - Tutorial: " + step;
        return n;
    }

    gametest::GameContext ctx;
    Level* level = nullptr;
    TutorialSystem* tutorial = nullptr;
    TutorialPart* parts[2] = {nullptr, nullptr};
    TutorialTrigger* trigger = nullptr;
    gametest::EventRecorder events;
};

TEST_F(TutorialSystemTest, ALevelWhoseCompletedFlagIsSetShowsNoHints) {
    engine::PlayerPrefs::SetInt("Completed3", 1);
    Build(3);
    EXPECT_TRUE(tutorial->IsCompleted());
    tutorial->Init();
    // Neither call has an effect here: with the flag already stored, Init leaves the tutorial
    // disabled and a disabled tutorial ignores EnablePart.
    tutorial->EnablePart(0);
    EXPECT_FALSE(tutorial->IsEnabled);
    EXPECT_FALSE(parts[0]->IsPlaying());
    level->Complete();
    EXPECT_EQ(events.Count("completed"), 0) << "a tutorial that never started reports no completion";
}

TEST_F(TutorialSystemTest, InitHidesEveryHintAndEnablingAPartShowsOnlyThatOne) {
    Build(3);
    tutorial->Init();
    EXPECT_TRUE(tutorial->IsEnabled);
    EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "a tap target is live only while its hint is";
    tutorial->EnablePart(0);
    EXPECT_TRUE(parts[0]->IsPlaying());
    EXPECT_FALSE(parts[1]->IsPlaying());
    // Moves from index 0 to 1, hiding the first hint before the test looks at the second and
    // waking the tap target that Init had put to sleep.
    tutorial->EnableNextPart();
    EXPECT_EQ(tutorial->CurrentPartIndex, 1);
    EXPECT_FALSE(parts[0]->IsPlaying());
    EXPECT_TRUE(parts[1]->IsPlaying());
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
}

// The code-built hint has no art of its own; the scenario test sees the real art come and go.
TEST_F(TutorialSystemTest, TheHintsAnimatorPlaysOnlyWhilePlayingIsSet) {
    Build(3);
    tutorial->Init();
    tutorial->EnablePart(0);
    // The part sets its playing state at once, but the animator changes state as frames run, so
    // the state name is read after two steps.
    ctx.Step(2);
    auto* animator = parts[0]->gameObject()->GetComponent<engine::anim::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Playing");
    tutorial->StopCurrentPartAnimation();
    ctx.Step(2);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
}

TEST_F(TutorialSystemTest, StartingTheAnimationDoesNothingWhileTheTutorialIsDisabledButStoppingAlwaysStops) {
    Build(3);
    tutorial->Init();
    tutorial->EnablePart(0);
    tutorial->Disable();
    // Stopping works even after Disable, otherwise a hint could stay on screen with nothing left
    // to hide it.
    tutorial->StopCurrentPartAnimation();
    EXPECT_FALSE(parts[0]->IsPlaying());
    tutorial->StartCurrentPartAnimation();
    EXPECT_FALSE(parts[0]->IsPlaying());
    tutorial->EnablePart(1);
    EXPECT_EQ(tutorial->CurrentPartIndex, 0) << "a disabled tutorial does not move on";
    // The refused EnablePart(1) left the index at 0, so after enabling again it is the first hint
    // that starts.
    tutorial->Enable();
    tutorial->StartCurrentPartAnimation();
    EXPECT_TRUE(parts[0]->IsPlaying());
}

TEST_F(TutorialSystemTest, ATapOnTheCurrentHintsTargetRaisesPartCompletedOnlyWhileThatHintIsShown) {
    Build(3);
    tutorial->Init();
    tutorial->EnablePart(1);
    trigger->OnMouseDown();
    EXPECT_EQ(events.Count("part completed"), 1);
    tutorial->EnablePart(0);
    // Called directly, so the inactive object does not keep the tap away as it would with real
    // input. The count stays at 1 because the tap itself is ignored while its hint is not the
    // current one.
    trigger->OnMouseDown();
    EXPECT_EQ(events.Count("part completed"), 1) << "the hint that owns the target is no longer shown";
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

TEST_F(TutorialSystemTest, EnablingAPartWithoutTapTargetsOnlyStartsItsAnimation) {
    Build(3);
    tutorial->Init();
    tutorial->EnablePart(0);
    EXPECT_TRUE(parts[0]->IsPlaying());
    // Covers both recorded events: showing a hint reports neither a finished part nor a finished
    // tutorial.
    EXPECT_EQ(events.Calls().size(), 0u);
}

TEST_F(TutorialSystemTest, AHintIndexOutsideTheLevelsHintsShowsNothingAndSaysSo) {
    Build(3);
    tutorial->Init();
    tutorial->EnablePart(0);
    // Valid indices are 0 and 1. An index beyond them still hides the hint that was showing and
    // leaves no current part, and a later valid index recovers from that.
    tutorial->EnablePart(5);
    EXPECT_EQ(tutorial->CurrentPart(), nullptr);
    EXPECT_FALSE(parts[0]->IsPlaying());
    EXPECT_TRUE(ctx.log.Contains("hint 5 does not exist"));
    tutorial->EnablePart(1);
    EXPECT_TRUE(parts[1]->IsPlaying()) << "the script can still go on";
}

TEST_F(TutorialSystemTest, CompletingTheLevelStoresItsFlagAndRaisesCompletedOnce) {
    Build(4);
    tutorial->Init();
    // Completion reaches the tutorial through the level it was set up with; the test never tells
    // the tutorial itself.
    level->Complete();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Completed4"), 1);
    EXPECT_EQ(events.Count("completed"), 1);
    EXPECT_TRUE(tutorial->IsCompleted());
}

TEST_F(TutorialSystemTest, ALevelWithoutANumberIsNotMarkedCompletedAndSaysWhy) {
    // Zero counts as a number that was never set. Completing such a level stores no key and raises
    // no event, and the log gives the reason.
    Build(0);
    tutorial->Init();
    level->Complete();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Completed0"));
    EXPECT_EQ(events.Count("completed"), 0);
    EXPECT_TRUE(ctx.log.Contains("Номер уровня не был инициализирован."));
}

TEST_F(TutorialSystemTest, AStepIsSentOncePerInstallationWhateverTheReplays) {
    // Needs no level, as the rule rests on stored preferences. The first call logs the step and
    // stores 1 under its plain name, the second finds that and sends nothing, and another step has
    // its own key.
    Tutorial::MyTutorialAnalytics::Tutorial("Tutorial1_stage_1");
    Tutorial::MyTutorialAnalytics::Tutorial("Tutorial1_stage_1");
    Tutorial::MyTutorialAnalytics::Tutorial("Tutorial1_stage_2");
    EXPECT_EQ(TutorialLines("Tutorial1_stage_1_"), 1);
    EXPECT_EQ(TutorialLines("Tutorial1_stage_2_"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial1_stage_1"), 1);
}

}  // namespace
