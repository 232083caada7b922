#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {
struct Listener {
    std::vector<std::string>* log;
    void OnPing(int v) { log->push_back("ping " + std::to_string(v)); }
    void OnPong(int v) { log->push_back("pong " + std::to_string(v)); }
};
std::vector<std::string>* gFreeLog = nullptr;
void FreeHandler(int v) { gFreeLog->push_back("free " + std::to_string(v)); }
}  // namespace

TEST(Event, RaisingAnEmptyEventDoesNothing) {
    Event<int> e;
    EXPECT_NO_THROW(e.Raise(1));
    EXPECT_TRUE(e.Empty());
}

TEST(Event, SameHandlerAddedTwiceRunsTwiceAndRemoveTakesOneOff) {
    std::vector<std::string> log;
    Listener l{&log};
    Event<int> e;
    e.Add(&l, &Listener::OnPing);
    e.Add(&l, &Listener::OnPing);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ping 1", "ping 1"}));
    EXPECT_TRUE(e.Remove(&l, &Listener::OnPing));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ping 2"}));
}

TEST(Event, RemoveByIdentityDistinguishesObjectAndMethod) {
    std::vector<std::string> log;
    Listener a{&log}, b{&log};
    Event<int> e;
    e.Add(&a, &Listener::OnPing);
    e.Add(&a, &Listener::OnPong);
    e.Add(&b, &Listener::OnPing);
    EXPECT_FALSE(e.Remove(&b, &Listener::OnPong));  // never added
    EXPECT_TRUE(e.Remove(&a, &Listener::OnPing));
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"pong 3", "ping 3"}));
}

TEST(Event, LambdasAndFreeFunctionsAreRemovedByTheirHandles) {
    std::vector<std::string> log;
    gFreeLog = &log;
    Event<int> e;
    auto c = e.Add([&](int v) { log.push_back("lambda " + std::to_string(v)); });
    e.Add(&FreeHandler);
    e.Raise(1);
    EXPECT_TRUE(e.Remove(c));
    EXPECT_FALSE(e.Remove(c));
    EXPECT_TRUE(e.Remove(&FreeHandler));
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda 1", "free 1"}));
}

TEST(Event, RaiseCallsTheListAsItWasWhenRaisingBegan) {
    std::vector<std::string> log;
    Event<> e;
    engine::Connection second;
    e.Add([&] {
        log.push_back("first");
        e.Remove(second);                           // removed during raise: still runs this time
        e.Add([&] { log.push_back("added"); });     // added during raise: runs next time only
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AHandlerThatRemovesItselfRunsOnce) {
    int calls = 0;
    Event<> e;
    engine::Connection self;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
}
