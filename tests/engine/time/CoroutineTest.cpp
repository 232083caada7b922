/*
 * Runs coroutines and delayed calls on a real Engine and checks when each step happens. A
 * component starts a sequence, the first step runs at once, and later steps run as the engine
 * advances frames. Sequences write to a shared log, so the order of entries shows which step ran
 * in which frame. The last test looks at the clock itself.
 */
#include "engine/time/Coroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
class Owner : public Component {};

// The sequences are member functions rather than free ones: clang 14 cannot assemble a free
// or static coroutine under -fsanitize=function together with the fuzzer's coverage
// ("Cannot represent a difference across sections").
struct Steps {
    // Refers to the fixture's log. A suspended step reaches it through its Steps object, so both
    // have to stay alive as long as the sequence can resume.
    std::vector<std::string>& log;

    Coroutine WaitThenNote(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("end");
    }

    Coroutine Child() {
        log.push_back("child begin");
        co_await NextFrame{};
        log.push_back("child end");
    }

    Coroutine Parent() {
        log.push_back("parent begin");
        // Awaiting another sequence runs it up to its first wait at once, and the parent resumes
        // when it has finished.
        co_await Child();
        log.push_back("parent after child");
        co_await Child();
        log.push_back("parent end");
    }
};

class Sequences : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared: the engine must exist before the
    // object is created, and the log before the steps that refer to it.
    Owner* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    std::vector<std::string> log;
    Steps steps{log};
};

}  // namespace

TEST_F(Sequences, FirstStepRunsInsideStartCoroutine) {
    auto h = owner->StartCoroutine(steps.WaitThenNote(1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(Sequences, WaitIsInGameSecondsScaledByTheTimeScale) {
    Time::SetTimeScale(2.0f);
    owner->StartCoroutine(steps.WaitThenNote(1.0f));
    double realStart = engine.clock().unscaledTime;
    while (log.size() < 2 && engine.clock().frameCount < 200) engine.Frame(1.0f / 60);
    ASSERT_EQ(log.size(), 2u);
    // At double speed one game second passes in 0.5 real seconds. A wait can end only on a frame,
    // hence the tolerance of one frame.
    EXPECT_NEAR(engine.clock().unscaledTime - realStart, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(Sequences, NestedSequencesResumeTheirParent) {
    owner->StartCoroutine(steps.Parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    // In this one frame the first child ends, the parent goes on and the second child starts and
    // waits, so no frame is lost between the two.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.back(), "child begin");  // parent went straight on into the second child
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child", "child begin"}));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

TEST_F(Sequences, StoppedSequencesNeverResume) {
    // Each case stops the sequence while the parent is waiting for its child, so both levels have
    // to end.
    struct Case { const char* how; std::function<void(Owner*, CoroutineHandle&)> stop; };
    const Case cases[] = {
        {"StopCoroutine", [](Owner* o, CoroutineHandle& h) { o->StopCoroutine(h); }},
        {"StopAllCoroutines", [](Owner* o, CoroutineHandle&) { o->StopAllCoroutines(); }},
        {"owner destroyed", [](Owner* o, CoroutineHandle&) { Object::DestroyImmediate(o->gameObject()); }},
        {"owner deactivated", [](Owner* o, CoroutineHandle&) { o->gameObject()->SetActive(false); }},
    };
    for (const auto& c : cases) {
        auto* o = GameObject::Create(c.how)->AddComponent<Owner>();
        log.clear();
        auto h = o->StartCoroutine(steps.Parent());
        c.stop(o, h);
        // Left alone, the sequence would finish in two frames, so five are enough to show that
        // nothing resumes.
        engine.RunFrames(5);
        EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"})) << c.how;
        EXPECT_FALSE(h.IsRunning()) << c.how;
    }
}

TEST_F(Sequences, WaitUntilAndFixedStepAndRealtime) {
    bool flag = false;
    int fixedSeen = 0;
    // A lambda coroutine reads its captures from the closure object, not from its own frame.
    // Keeping the closure in a named local keeps the captures valid while the sequence is
    // suspended.
    auto until = [&]() -> Coroutine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("flag");
    };
    auto fixed = [&]() -> Coroutine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++fixedSeen;
        }
    };
    owner->StartCoroutine(until());
    owner->StartCoroutine(fixed());
    engine.RunFrames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
    // 4 frames of 1/60 s hold 3 physics steps of 0.02 s.
    EXPECT_EQ(fixedSeen, 3);
}

TEST_F(Sequences, ANamedConditionMayOwnItsState) {
    // The condition owns heap state (a long string); only a view of it goes into the co_await.
    bool open = false;
    auto gate = [&](std::string key) -> Coroutine {
        // The function holds its own copy of key, and both live in the coroutine's frame across
        // the waits. The size test fails if that copy is lost, and the gate would then stay shut.
        std::function<bool()> unlocked = [&open, key] { return open && key.size() == 64; };
        co_await WaitUntil{unlocked};
        log.push_back("until");
        // WaitWhile is the reverse of WaitUntil: it holds the sequence as long as the condition is
        // true, so closing the gate lets it go on.
        co_await WaitWhile{unlocked};
        log.push_back("while");
    };
    owner->StartCoroutine(gate(std::string(64, 'k')));
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
    open = true;
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    open = false;
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequence) {
    auto failing = []() -> Coroutine {
        co_await NextFrame{};
        // Thrown after the first wait, so it surfaces inside a frame of the engine and not in
        // StartCoroutine. The frame must carry on and the message must reach the log.
        throw std::runtime_error("bad step");
    };
    LogCapture capture;
    auto h = owner->StartCoroutine(failing());
    engine.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains("bad step"));
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefused) {
    owner->gameObject()->SetActive(false);
    LogCapture capture;
    auto h = owner->StartCoroutine(steps.WaitThenNote(1));
    // A refused start still returns a handle that can be asked, and not even the first step has
    // run.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(Sequences, DelayedCallsRunOnceAndCanBeCancelled) {
    int a = 0, b = 0;
    owner->Invoke("A", 0.1f, [&] { ++a; });
    owner->Invoke("B", 0.1f, [&] { ++b; });
    EXPECT_TRUE(owner->IsInvoking("B"));
    owner->CancelInvoke("B");
    EXPECT_FALSE(owner->IsInvoking("B"));
    // Five frames of 1/60 s make about 0.083 s, short of the 0.1 s delay; the two after them reach
    // about 0.117 s.
    engine.RunFrames(5);
    EXPECT_EQ(a, 0);
    engine.RunFrames(2);
    EXPECT_EQ(a, 1);
    engine.RunFrames(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(Clock, DeltaIsCappedAndScaled) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.Frame(1.0f);
    // A frame of a whole second is cut to 1/3 s, and the time scale of 0.5 then halves that to 1/6
    // s of game time.
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(-1.0f);  // ignored
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}
