/*
 * Checks easing formulas, single tweens and sequences by running the engine for a known number of
 * 0.05 s frames and comparing the target's values with ones worked out by hand. A tween starts on
 * its own once it is made, and the current TweenRunner moves it on with game time until it ends,
 * is killed or loses its target. Tweens put in a sequence follow the sequence's timeline instead.
 * Most tests set a linear ease so that the expected value is a plain fraction of the way.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::anim;

// The expected values are written out from the formulas, not taken from Evaluate, so a wrong
// formula cannot agree with itself. InBack at 0.5, for example, is 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088.
TEST(Ease, MatchesTheStandardFormulas) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.3f, 0.09f},
        {Ease::OutQuad, 0.3f, 1 - 0.7f * 0.7f},
        {Ease::InOutQuad, 0.25f, 2 * 0.25f * 0.25f},
        {Ease::InOutQuad, 0.75f, 1 - std::pow(-2 * 0.75f + 2, 2.0f) / 2},
        {Ease::InCubic, 0.4f, 0.064f},
        {Ease::OutCubic, 0.4f, 1 - std::pow(0.6f, 3.0f)},
        {Ease::InOutCubic, 0.25f, 4 * std::pow(0.25f, 3.0f)},
        {Ease::InOutCubic, 0.8f, 1 - std::pow(-2 * 0.8f + 2, 3.0f) / 2},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.2f, 1 - std::pow(0.8f, 5.0f)},
        {Ease::InOutQuint, 0.3f, 16 * std::pow(0.3f, 5.0f)},
        {Ease::InCirc, 0.6f, 1 - std::sqrt(1 - 0.36f)},
        {Ease::OutCirc, 0.6f, std::sqrt(1 - 0.16f)},
        {Ease::InOutCirc, 0.3f, (1 - std::sqrt(1 - 0.36f)) / 2},
        {Ease::InOutCirc, 0.7f, (std::sqrt(1 - std::pow(-2 * 0.7f + 2, 2.0f)) + 1) / 2},
        {Ease::InBack, 0.5f, c3 * 0.125f - c1 * 0.25f},  // dips below 0
        {Ease::OutBack, 0.5f, 1 + c3 * std::pow(-0.5f, 3.0f) + c1 * 0.25f},  // overshoots 1
        {Ease::OutBack, 1.0f, 1.0f},
        {Ease::InOutBack, 0.0f, 0.0f},
        {Ease::InOutBack, 1.0f, 1.0f},
        {Ease::OutQuad, 2.0f, 1.0f},  // clamped
    };
    // The enum value is used as an index into the name table, only to name the failing ease in the
    // message.
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumNames(Ease{})[static_cast<int>(c.ease)].name << " " << c.t;
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
    EXPECT_EQ(EaseFromName("InOutQuint"), Ease::InOutQuint);
    EXPECT_FALSE(EaseFromName("Bouncy").has_value());
}

class Tweens : public ::testing::Test {
protected:
    // Frames of 0.05 s of game time.
    void Run(int frames) { engine.RunFrames(frames, 0.05f); }
    // Declared before t, whose initialiser creates an object, because members are initialised in
    // the order they are declared.
    Engine engine;
    Transform* t = GameObject::Create("T")->transform();
};

TEST_F(Tweens, AScaleTweenFollowsItsEaseAfterItsDelayAndDefaultsToOutQuad) {
    Tween::Scale(t, Vector3(3), 1.0f).SetDelay(0.5f);
    Run(5);  // 0.25 s: still waiting
    EXPECT_EQ(t->localScale(), Vector3(1));
    Run(10);  // 0.75 s, a quarter into the tween
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, so the scale has gone from 1 to 1.875. No ease
    // was set, so this also checks the default.
    EXPECT_NEAR(t->localScale().x, 1 + 2 * Evaluate(Ease::OutQuad, 0.25f), 1e-4f);
    Run(20);
    EXPECT_NEAR(t->localScale().x, 3, 1e-5f);
    // A finished tween leaves the runner and does not stay there idle.
    EXPECT_EQ(TweenRunner::Current().playingCount(), 0u);
}

TEST_F(Tweens, ChangingTheDefaultEaseChangesNewTweens) {
    TweenRunner::Current().SetDefaultEase(Ease::Linear);
    Tween::MoveLocal(t, {10, 0, 0}, 1.0f);
    Run(6);
    // 0.3 s of a linear move to 10 is 3; the out-quad default would already be at 5.1.
    EXPECT_NEAR(t->localPosition().x, 3, 1e-4f);
}

TEST_F(Tweens, MovesInWorldSpaceFadeGroupsAndRunOnGameTime) {
    auto* parent = GameObject::Create("P")->transform();
    parent->SetPosition({100, 0, 0});
    // With false the local position is kept, so t starts at x = 100 in the world. A quarter of the
    // way to 0 is 75; a move in local space would have left x at 100.
    t->SetParent(parent, false);
    Tween::Move(t, {0, 50, 0}, 1.0f).SetEase(Ease::Linear);
    auto* group = GameObject::Create("G")->AddComponent<ui::CanvasGroup>();
    Tween::Fade(group, 0, 1.0f).SetEase(Ease::InCubic);
    engine.clock().timeScale = 0.5f;
    Run(10);  // 0.5 s real, 0.25 s of game time
    EXPECT_NEAR(t->position().x, 75, 1e-3f);
    EXPECT_NEAR(t->position().y, 12.5f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 1 - Evaluate(Ease::InCubic, 0.25f), 1e-4f);
}

TEST_F(Tweens, ATweenDiesWithItsTargetAndKillStopsItWhereItIs) {
    bool completed = false;
    Tween::Scale(t, Vector3(2), 1.0f).OnComplete([&] { completed = true; });
    Run(2);
    // Destroys the target in mid-tween. The runner has to drop the tween without writing to the
    // dead object and without calling OnComplete.
    Object::DestroyImmediate(t->gameObject());
    Run(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenRunner::Current().playingCount(), 0u);

    auto* other = GameObject::Create("O")->transform();
    auto tween = Tween::Scale(other, Vector3(2), 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(10);
    // Killed after 0.5 s of a linear tween from 1 to 2, so the scale stays at 1.5.
    tween.Kill();
    Run(20);
    EXPECT_NEAR(other->localScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    // Killing with completion jumps to the end and reports it.
    auto second = Tween::Scale(other, Vector3(4), 1.0f).OnComplete([&] { completed = true; });
    // Called before any frame has run, so the end value must be written by Kill itself.
    second.Kill(true);
    EXPECT_EQ(other->localScale(), Vector3(4));
    EXPECT_TRUE(completed);
}

TEST_F(Tweens, ASequenceRunsAppendedAndJoinedTweensAndCompletesOnce) {
    auto* u = GameObject::Create("U")->transform();
    int completions = 0, callbacks = 0;
    // The timeline is: scale from 0 to 0.5 s, move from 0 to 1 s, interval to 1.5 s, callback,
    // then scale back until 2 s. Append starts at the end of all that came before, and Join starts
    // together with the tween appended last.
    auto seq = Sequence::Create();
    seq.Append(Tween::Scale(t, Vector3(2), 0.5f).SetEase(Ease::Linear))
        .Join(Tween::MoveLocal(u, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++callbacks; })
        .Append(Tween::Scale(t, Vector3(1), 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Run(5);  // 0.25 s
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(u->localPosition().x, 2.5f, 1e-4f);
    Run(20);  // 1.25 s: both done; the interval runs from the end of the longer one
    EXPECT_NEAR(t->localScale().x, 2, 1e-4f);
    EXPECT_NEAR(u->localPosition().x, 10, 1e-4f);
    EXPECT_EQ(callbacks, 0);
    Run(10);  // 1.75 s: past the callback, halfway back
    EXPECT_EQ(callbacks, 1);
    // The second scale must take its start value when its turn comes. At creation t was still at
    // scale 1, and a tween from 1 to 1 would show 1 here, not 1.5.
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    // Runs well past the end to show that neither the completion nor the callback is repeated.
    Run(40);
    EXPECT_NEAR(t->localScale().x, 1, 1e-4f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(Tweens, StoppingASequenceStopsItsTweensAndSkipsItsCompletion) {
    bool done = false;
    auto seq = Sequence::Create();
    auto inner = Tween::Scale(t, Vector3(2), 1.0f).SetEase(Ease::Linear);
    seq.Append(inner).OnComplete([&] { done = true; });
    Run(10);
    seq.Stop();
    Run(20);
    EXPECT_FALSE(done);
    // The handle still refers to the tween inside the sequence, so it shows that stopping the
    // sequence ended the tween too.
    EXPECT_FALSE(inner.IsActive());
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
}

TEST_F(Tweens, NestedSequencesRunInParallelWhenJoined) {
    auto* u = GameObject::Create("U")->transform();
    int arrived = 0;
    auto master = Sequence::Create();
    for (Transform* coin : {t, u}) {
        auto own = Sequence::Create();
        // A delay counts towards the length: the children last 0.1 + 0.6 = 0.7 s and 0.4 + 0.6 =
        // 1.0 s. Both are joined at 0, so the master lasts as long as the longer one, and only the
        // first has arrived at 0.8 s.
        own.Append(Tween::MoveLocal(coin, {0, 100, 0}, 0.6f).SetEase(Ease::InBack).SetDelay(coin == t ? 0.1f : 0.4f));
        own.OnComplete([&] { ++arrived; });
        master.Join(own);
    }
    bool masterDone = false;
    master.OnComplete([&] {
        masterDone = true;
        EXPECT_EQ(arrived, 2);  // children complete before the sequence that holds them
    });
    EXPECT_FLOAT_EQ(master.Duration(), 1.0f);
    Run(16);  // 0.8 s
    EXPECT_EQ(arrived, 1);
    Run(10);
    EXPECT_TRUE(masterDone);
    EXPECT_NEAR(u->localPosition().y, 100, 1e-4f);
}

TEST_F(Tweens, LoopsRestartOrGoBackAndForth) {
    auto tween = Tween::Value(0, 10, 1.0f, [&](float v) { t->SetLocalPosition({v, 0, 0}); }).SetEase(Ease::Linear);
    // The count includes the first pass, so two loops are one way out and one way back, 2 s in
    // all.
    tween.SetLoops(2, LoopType::Yoyo);
    Run(30);  // 1.5 s: half way back
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
    Run(20);
    // This is the check that tells the loop types apart: a restarting tween would also be at 5
    // after 1.5 s, but it would end at 10.
    EXPECT_NEAR(t->localPosition().x, 0, 1e-4f);
    EXPECT_TRUE(tween.IsComplete());
}
