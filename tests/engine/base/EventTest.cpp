#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Event;

namespace {
struct Listener {
    std::vector<std::string>* log;
    void OnPing(int v) { log->push_back("ping " + std::to_string(v)); }
    void OnPong(int v) { log->push_back("pong " + std::to_string(v)); }
};
}  // namespace

TEST(Event, RaisingAnEmptyEventDoesNothing) {
    Event<int> e;
    EXPECT_NO_THROW(e.Raise(1));
    EXPECT_TRUE(e.Empty());
}

TEST(Event, AHandlerAddedTwiceRunsTwiceAndEachSubscriptionTakesOffItsOwn) {
    std::vector<std::string> log;
    Listener l{&log};
    Event<int> e;
    auto first = e.Add([&](int v) { l.OnPing(v); });
    auto second = e.Add([&](int v) { l.OnPing(v); });
    auto pong = e.Add([&](int v) { l.OnPong(v); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ping 1", "ping 1", "pong 1"}));
    EXPECT_TRUE(first.Reset());
    EXPECT_FALSE(first.Reset()) << "a second reset finds nothing to take off";
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ping 2", "pong 2"}));
}

TEST(Event, RaiseCallsTheListAsItWasWhenRaisingBegan) {
    std::vector<std::string> log;
    Event<> e;
    // Declared before the handlers because the first lambda captures both by reference.
    engine::Subscription second, added;
    auto first = e.Add([&] {
        log.push_back("first");
        second.Reset();                                     // removed during raise: still runs this time
        added = e.Add([&] { log.push_back("added"); });     // added during raise: runs next time only
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // In this round the first handler assigns a new subscription to added, which ends the old one.
    // The old one still runs because it was listed when the raise began, so "added" appears once
    // and not twice.
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AHandlerThatRemovesItselfRunsOnce) {
    int calls = 0;
    Event<> e;
    engine::Subscription self;
    // The lambda refers to the variable that receives its own subscription. That works because it
    // runs only on Raise, after the assignment is done.
    self = e.Add([&] {
        ++calls;
        self.Reset();
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
}

// How a subscription ends: each row does something to the subscription or the event, then
// raises (when the event still lives) and counts the handler's calls.
TEST(Subscription, EndsItsHandlerHoweverItGoes) {
    enum class Step { Keep, DestroySubscription, DestroyEventFirst, MoveToAnother, MoveAssignOverLive, Reset };
    struct Case {
        const char* name;
        Step step;
        int expectedCalls;
    };
    const Case cases[] = {
        {"kept subscription stays connected", Step::Keep, 1},
        {"destroyed subscription disconnects", Step::DestroySubscription, 0},
        {"event destroyed first is harmless", Step::DestroyEventFirst, 0},
        {"moved subscription keeps the handler", Step::MoveToAnother, 1},
        {"move-assigning over a live one ends the old", Step::MoveAssignOverLive, 1},
        {"reset disconnects", Step::Reset, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0, oldCalls = 0;
        auto event = std::make_unique<Event<>>();
        // Both objects live on the heap so that a step can destroy either one first, at a chosen
        // moment.
        auto sub = std::make_unique<engine::Subscription>(event->Add([&] { ++calls; }));
        engine::Subscription other;
        switch (c.step) {
            case Step::Keep: break;
            case Step::DestroySubscription: sub.reset(); break;
            case Step::DestroyEventFirst:
                event.reset();
                EXPECT_FALSE(sub->Connected());
                EXPECT_FALSE(sub->Reset());
                sub.reset();  // must not touch the dead event
                break;
            case Step::MoveToAnother:
                // Destroying the emptied source afterwards shows that it no longer controls the
                // handler.
                other = std::move(*sub);
                sub.reset();
                EXPECT_TRUE(other.Connected());
                break;
            case Step::MoveAssignOverLive:
                // Gives the target a live handler of its own first. The move has to end that one,
                // so oldCalls stays 0 while the moved handler still counts 1.
                other = event->Add([&] { ++oldCalls; });
                other = std::move(*sub);
                break;
            case Step::Reset: EXPECT_TRUE(sub->Reset()); break;
        }
        // The event is gone in the DestroyEventFirst case, so there is nothing to raise.
        if (event) event->Raise();
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(oldCalls, 0);
    }
}

TEST(Subscription, AHandlerThatEndsAnotherDuringRaiseLetsItRunThisTimeOnly) {
    Event<> e;
    int bCalls = 0;
    engine::Subscription b;
    auto a = e.Add([&] { b.Reset(); });
    b = e.Add([&] { ++bCalls; });
    e.Raise();
    e.Raise();
    // The first raise already had b listed and still calls it; the second no longer does.
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Subscription, ACopiedEventStartsWithoutHandlers) {
    Event<> e;
    int calls = 0;
    auto s = e.Add([&] { ++calls; });
    // The copy takes no handlers along, and the original keeps its own, as the second raise shows.
    Event<> copy = e;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    e.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, AHandlerMayRaiseItsOwnEventAgainAndEveryRaiseWalksItsOwnSnapshot) {
    Event<int> e;
    std::vector<std::string> log;
    engine::Subscription b;
    auto a = e.Add([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth == 0) e.Raise(1);
    });
    b = e.Add([&](int depth) {
        log.push_back("b" + std::to_string(depth));
        b.Reset();  // ends itself inside the nested raise: the outer raise began with it listed
    });
    e.Raise(0);
    // The outer raise logs a0 and then starts the nested one, which logs a1 and b1 and ends b.
    // Back in the outer raise, b is still in that snapshot and logs b0, where its second Reset
    // changes nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
    log.clear();
    // Depth 5 does not trigger a nested raise, and b is gone by now, so only a answers.
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a5"}));
    EXPECT_EQ(e.Count(), 1u);
}
