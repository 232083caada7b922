// The scheduler on a clock of its own, with no engine: owners are liveness tokens.
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace {

using engine::Scheduler;

// An owner whose death the test decides.
struct TestOwner : engine::Lifetime {
    // Marks the owner dead while the object itself still exists, so a test can go on using its
    // address.
    void Die() { MarkDead(); }
    // The address identifies the owner when calls are looked up or cancelled; the token tells
    // whether it is still alive.
    Scheduler::Owner AsOwner() const { return {this, Token()}; }
};

// Counts once at the start and once for each frame that resumes it. The counter is held by
// reference and must outlive the sequence.
engine::Coroutine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::NextFrame{};
    }
}

class SchedulerTest : public ::testing::Test {
protected:
    // One frame of the clock, then what the frame resumes.
    void Frame(float dt = 0.1f) {
        // The clock moves before anything is resumed, so waits and delays are compared with the
        // new time.
        clock.frameCount++;
        clock.deltaTime = dt;
        clock.time += dt;
        engine::Time::SetCurrentClock(&clock);
        scheduler.ResumeDue(false);
        scheduler.RunDueCalls([&](const void*, std::function<void()>& call) { call(); });
        engine::Time::SetCurrentClock(nullptr);
    }
    engine::ClockState clock;
    Scheduler scheduler{clock};
};

TEST_F(SchedulerTest, ASequenceEndsQuietlyWithItsOwner) {
    TestOwner owner;
    int frames = 0;
    // Start runs the first step itself, outside Frame, so the clock has to be made current by hand
    // here.
    engine::Time::SetCurrentClock(&clock);
    auto handle = scheduler.Start(owner.AsOwner(), CountFrames(frames));
    engine::Time::SetCurrentClock(nullptr);
    EXPECT_EQ(frames, 1) << "the first step runs at once";
    Frame();
    Frame();
    EXPECT_EQ(frames, 3);
    owner.Die();
    Frame();
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.runningCount(), 0u);
}

TEST_F(SchedulerTest, DueCallsRunOnceInOrderAndADeadOwnersCallsAreSkipped) {
    TestOwner a, b;
    std::vector<std::string> log;
    // Frames are 0.1 s long: the 0.05 s calls are due in the first frame, this one in the third.
    scheduler.Invoke(a.AsOwner(), "late", 0.25f, [&] { log.push_back("a late"); });
    scheduler.Invoke(a.AsOwner(), "soon", 0.05f, [&] { log.push_back("a soon"); });
    scheduler.Invoke(b.AsOwner(), "soon", 0.05f, [&] { log.push_back("b soon"); });
    EXPECT_TRUE(scheduler.IsInvoking(&a, "late"));
    b.Die();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a soon"}));
    // A null name cancels every call of that owner.
    scheduler.CancelInvoke(&a, nullptr);
    EXPECT_FALSE(scheduler.IsInvoking(&a, "late"));
    // These two frames bring the clock to about 0.3 s, past the 0.25 s at which the cancelled call
    // would have run.
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a soon"}));
}

}  // namespace
