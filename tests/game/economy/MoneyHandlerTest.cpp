// The wallet: balance rules, the exact argument errors, event order and when it is stored.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/data/PlayerPrefs.h"
#include "game/economy/MoneyHandler.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::PlayerPrefs;

// The prefix "DataValue " followed by the wallet's SaveKey. Tests write here to set up a balance
// and read here to see what was really saved.
constexpr const char* kStoreKey = "DataValue MoneyDataKey";

class MoneyHandlerTest : public ::testing::Test {
protected:
    // All three listeners write to one list, so the tests can check the order between different
    // events as well as their values.
    void SetUp() override {
        subs.push_back(MoneyHandler::OnValueAdded().Add([this](int v) { calls.push_back("added " + std::to_string(v)); }));
        subs.push_back(
            MoneyHandler::OnValueSubtracted().Add([this](int v) { calls.push_back("subtracted " + std::to_string(v)); }));
        subs.push_back(
            MoneyHandler::OnValueChanged().Add([this](int v) { calls.push_back("changed " + std::to_string(v)); }));
    }
    // A balance as if earned and saved in an earlier run.
    void StoreBalance(int balance) { PlayerPrefs::SetInt(kStoreKey, balance); }

    gametest::GameContext ctx;
    // Declared before the subscriptions and so destroyed after them: the listeners write into this
    // list.
    std::vector<std::string> calls;
    std::vector<engine::Subscription> subs;
};

TEST_F(MoneyHandlerTest, AFreshWalletIsEmptyAndReadsTheStoredBalanceLazily) {
    EXPECT_EQ(MoneyHandler::Balance(), 0);
    // The read above has already cached 0. Without the reset the stored 42 would go unnoticed.
    MoneyHandler::ResetState();
    StoreBalance(42);
    EXPECT_FALSE(MoneyHandler::MoneyData().IsLoaded());
    EXPECT_EQ(MoneyHandler::Balance(), 42);
    EXPECT_EQ(MoneyHandler::MoneyData().SaveKey, "MoneyDataKey");
}

TEST_F(MoneyHandlerTest, AddingRaisesAddedThenChangedAndStoresNothingUntilSaved) {
    StoreBalance(5);
    MoneyHandler::AddMoney(3);
    EXPECT_EQ(MoneyHandler::Balance(), 8);
    // "added" carries the amount and "changed" the new balance: 5 stored plus 3 gives 8.
    EXPECT_EQ(calls, (std::vector<std::string>{"added 3", "changed 8"}));
    EXPECT_EQ(PlayerPrefs::GetInt(kStoreKey), 5);
    MoneyHandler::SaveMoneyData();
    EXPECT_EQ(PlayerPrefs::GetInt(kStoreKey), 8);
}

TEST_F(MoneyHandlerTest, SavingAWalletNeverReadKeepsTheStoredBalance) {
    StoreBalance(17);
    // The wallet has not been loaded, so saving must not write an unread balance of 0 over the 17.
    MoneyHandler::SaveMoneyData();
    EXPECT_EQ(PlayerPrefs::GetInt(kStoreKey), 17);
}

TEST_F(MoneyHandlerTest, NegativeAmountsFailWithTheirOwnMessagesAndChangeNothing) {
    StoreBalance(10);
    // Caught by hand because the message is compared too. If nothing is thrown, FAIL ends the
    // test.
    try {
        MoneyHandler::AddMoney(-1);
        FAIL() << "AddMoney(-1) must throw";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "ArgumentOutOfRange_BadAddedValue");
    }
    try {
        MoneyHandler::TrySubtractMoney(-1);
        FAIL() << "TrySubtractMoney(-1) must throw";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "ArgumentOutOfRange_BadSubtractedValue");
    }
    EXPECT_EQ(MoneyHandler::Balance(), 10);
    // The amount is checked before anything is raised, so listeners never hear of a refused one.
    EXPECT_TRUE(calls.empty());
}

// One row of the table below: the starting balance, the amount asked for and the outcome expected
// of both calls.
struct SubtractCase {
    int balance;
    int amount;
    bool removed;
    int after;
    bool enough;  // HasEnoughMoney(amount) before the attempt
};

// Inherits the fixture's listeners and adds the row as a parameter. Each row runs as its own test
// with a new fixture, so no balance carries over.
class MoneyHandlerSubtractTest : public MoneyHandlerTest, public ::testing::WithParamInterface<SubtractCase> {};

TEST_P(MoneyHandlerSubtractTest, SubtractingNeedsTheBalanceToCoverTheAmountWhileEnoughMeansStrictlyMore) {
    const SubtractCase c = GetParam();
    StoreBalance(c.balance);
    // Asked before the subtraction, while the starting balance still stands. For 10 and 10, 10 >
    // 10 is false, yet the subtraction goes through and leaves 0.
    EXPECT_EQ(MoneyHandler::HasEnoughMoney(c.amount), c.enough);
    EXPECT_EQ(MoneyHandler::TrySubtractMoney(c.amount), c.removed);
    EXPECT_EQ(MoneyHandler::Balance(), c.after);
    if (c.removed)
        EXPECT_EQ(calls, (std::vector<std::string>{"subtracted " + std::to_string(c.amount),
                                                   "changed " + std::to_string(c.after)}));
    else
        EXPECT_TRUE(calls.empty()) << "a refused subtraction raises nothing";
}

INSTANTIATE_TEST_SUITE_P(Balances, MoneyHandlerSubtractTest,
                         ::testing::Values(SubtractCase{0, 0, true, 0, false},     // zero always succeeds
                                           SubtractCase{7, 0, true, 7, true},
                                           SubtractCase{10, 10, true, 0, false},   // equal: removable, not "enough"
                                           SubtractCase{10, 4, true, 6, true},
                                           SubtractCase{10, 11, false, 10, false}));

TEST_F(MoneyHandlerTest, ABalanceAtTheTopOfTheRangeStaysThereInsteadOfWrapping) {
    StoreBalance(std::numeric_limits<int>::max() - 1);
    // Max - 1 plus 5 does not fit an int, so the balance stops at max and gains just 1. The
    // "added" event still reports the 5 asked for.
    MoneyHandler::AddMoney(5);
    EXPECT_EQ(MoneyHandler::Balance(), std::numeric_limits<int>::max());
    EXPECT_EQ(calls, (std::vector<std::string>{"added 5", "changed " + std::to_string(std::numeric_limits<int>::max())}));
}

TEST_F(MoneyHandlerTest, ResettingTheFacadeDropsListenersAndTheCachedBalance) {
    MoneyHandler::AddMoney(4);
    MoneyHandler::ResetState();
    // The first AddMoney was recorded while the listeners were still attached. Those entries are
    // removed so that only calls after the reset count.
    calls.clear();
    MoneyHandler::AddMoney(1);
    EXPECT_TRUE(calls.empty()) << "listeners of before the reset are gone";
    // Nothing was saved, so the balance loads again as 0 and then gains 1.
    EXPECT_EQ(MoneyHandler::Balance(), 1) << "the unsaved 4 went with the reset";
}

}  // namespace
