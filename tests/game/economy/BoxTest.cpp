// The box's value rule: compared before clamping, stored clamped, Unlocked before Changed.
#include <gtest/gtest.h>

#include "game/economy/Box.h"
#include "tests/game/support/EventRecorder.h"

TEST(Box, WritingTheValueFollowsTheRuleUnlockedBeforeChanged) {
    struct Case {
        int start;
        int written;
        int stored;
        std::vector<std::string> events;
    } cases[] = {
        {0, 20, 20, {"changed"}},
        {80, 100, 100, {"unlocked", "changed"}},
        {60, 60, 60, {}},                          // the same value: nothing at all
        {80, 140, 100, {"unlocked", "changed"}},   // clamped to full
        {40, -20, 0, {"changed"}},                 // clamped to empty
        {100, 120, 100, {"unlocked", "changed"}},  // compared before clamping: raised again
        {100, 100, 100, {}},
        {100, 0, 0, {"changed"}},
    };
    for (const auto& c : cases) {
        Box box("Cap", c.start);
        gametest::EventRecorder events;
        events.Listen(box.Unlocked, "unlocked");
        events.Listen(box.Changed, "changed");
        box.SetUnlockedValue(c.written);
        EXPECT_EQ(box.UnlockedValue(), c.stored) << c.start << " <- " << c.written;
        EXPECT_EQ(events.Calls(), c.events) << c.start << " <- " << c.written;
        EXPECT_EQ(box.IsUnlocked(), c.stored == 100);
    }
}

TEST(Box, TheStartingValueGoesThroughTheSameRule) {
    EXPECT_EQ(Box("Cap", 250).UnlockedValue(), 100);
    EXPECT_TRUE(Box("Cap", 250).IsUnlocked());
    EXPECT_EQ(Box("Cap", -3).UnlockedValue(), 0);
    EXPECT_EQ(Box("Crown", 40).HatName(), "Crown");
}
