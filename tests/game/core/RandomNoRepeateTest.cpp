#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/RandomNoRepeate.h"

namespace {

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(RandomNoRepeate, EveryPassDrawsEachValueOnceAndNeverRepeatsAcrossPasses) {
    for (int count : {2, 3, 5, 8}) {
        SCOPED_TRACE(count);
        engine::Random random(1234u + static_cast<unsigned>(count));
        RandomNoRepeate picker(&random);
        picker.Init(count);
        std::vector<int> all;
        for (int pass = 0; pass < 200; ++pass) {
            std::vector<int> drawn;
            for (int i = 0; i < count; ++i) drawn.push_back(picker.GetAvailable());
            std::vector<int> expected(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = i;
            ASSERT_EQ(Sorted(drawn), expected) << "pass " << pass;
            all.insert(all.end(), drawn.begin(), drawn.end());
        }
        for (std::size_t i = 1; i < all.size(); ++i) ASSERT_NE(all[i], all[i - 1]) << "draw " << i;
    }
}

TEST(RandomNoRepeate, PassBoundariesStillVaryTheOpeningValue) {
    // Holding back the last value must not freeze the order: over many passes more than one
    // value opens a pass.
    engine::Random random(99u);
    RandomNoRepeate picker(&random);
    picker.Init(4);
    std::set<int> openers;
    for (int pass = 0; pass < 100; ++pass)
        for (int i = 0; i < 4; ++i) {
            const int v = picker.GetAvailable();
            if (i == 0) openers.insert(v);
        }
    EXPECT_GT(openers.size(), 1u);
}

TEST(RandomNoRepeate, OneValueIsDrawnForever) {
    RandomNoRepeate picker;
    picker.Init(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(picker.GetAvailable(), 0);
}

TEST(RandomNoRepeate, FirstPassExcludesNothing) {
    RandomNoRepeate picker;
    picker.Init(3);
    EXPECT_EQ(picker.Available(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(picker.Iteration(), 1);
    // The first pass knows nothing of earlier draws: position 0 is value 0 even though last is 0.
    EXPECT_EQ(picker.GetAvailableAtId(0), 0);
}

TEST(RandomNoRepeate, NewPassHoldsBackTheLastValueUntilItsFirstDraw) {
    engine::LogCapture log;
    RandomNoRepeate picker;
    picker.Init(3);
    EXPECT_EQ(picker.GetAvailableAtId(2), 2);
    EXPECT_EQ(picker.GetAvailableAtId(0), 0);
    EXPECT_EQ(picker.GetAvailableAtId(0), 1);  // pass one done; last = 1
    EXPECT_EQ(log.Count("Reset"), 1u);
    picker.CheckAvailableIds();
    EXPECT_EQ(picker.Available(), (std::vector<int>{0, 2}));
    EXPECT_EQ(log.Count("Reset"), 2u);
    EXPECT_EQ(picker.GetAvailableAtId(0), 0);
    // After the first draw the held-back value is drawable again.
    EXPECT_EQ(picker.Available(), (std::vector<int>{2, 1}));
}

TEST(RandomNoRepeate, IdOutsideTheRangeReturnsMinusOneAndChangesNothing) {
    RandomNoRepeate picker;
    picker.Init(3);
    for (int id : {-1, 3, 100}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(picker.GetAvailableAtId(id), -1);
        EXPECT_EQ(picker.Available(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(picker.RequestNum(), 0);
    }
}

TEST(RandomNoRepeate, LastPositionOfAShortenedPassIsRefusedNotReadPastTheEnd) {
    RandomNoRepeate picker;
    picker.Init(2);
    picker.GetAvailableAtId(0);
    picker.GetAvailableAtId(0);  // pass one done, last = 1
    // Pass two starts with one position (the value 1 is held back); position 1 does not exist.
    EXPECT_EQ(picker.GetAvailableAtId(1), -1);
    EXPECT_EQ(picker.GetAvailableAtId(0), 0);
}

TEST(RandomNoRepeate, EmptyRangeDrawsNothing) {
    RandomNoRepeate picker;
    picker.Init(0);
    EXPECT_EQ(picker.GetAvailable(), -1);
}
