// The roulette tab: paying for a spin, the hopping highlight and its timing, the award, and
// the lock on the tab's buttons while it runs.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/economy/MoneyHandler.h"
#include "game/services/MyAdsManager.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopItemView.h"
#include "engine/scene/Transform.h"
#include "game/shop/ShopRullete.h"
#include "game/ui/MyRewardedAdButton.h"
#include "tests/game/shop/ShopTestSupport.h"

using Corvanta::Scripts::MyAds::MyAdsManager;

namespace {

// Builds a roulette tab and records what it reports. hopCells and hopTimes grow together, so one
// index names a hop's cell and its time.
class RouletteTab : public shoptest::TabScene {
protected:
    // Makes the given number of goods, with owned listing the zero-based indexes already bought.
    // The handlers are added after Init and a first frame, so whatever is raised during setup
    // stays out of the records.
    void Build(int goods, std::vector<int> owned = {}) {
        tab = MakeTab<RulleteShopContentViewer>("RouletteTab");
        ASSERT_TRUE(tab);
        items = MakeItems(goods, owned);
        tab->Init(items);
        ctx.Step();
        hops = tab->Rullete()->Selected.Add([this](ShopItemView* v) {
            hopCells.push_back(v);
            hopTimes.push_back(engine::Time::time());
        });
        constrained = tab->InputConstrained.Add([this](bool s) { locks.push_back(s); });
    }
    // Brings the balance to exactly n from any starting amount. have is read once, so at most one
    // branch runs: from 30 to 7 it subtracts 23, and an equal balance is left alone.
    void Coins(int n) {
        int have = MoneyHandler::MoneyData().Value();
        if (have > n) MoneyHandler::TrySubtractMoney(have - n);
        if (have < n) MoneyHandler::AddMoney(n - have);
    }
    int Balance() { return MoneyHandler::MoneyData().Value(); }
    // Pages count from 0, while the test notes call the first one page 1. An index into the result
    // is a place on that page, not in the whole list of goods.
    const std::vector<ShopItemView*>& Cells(int page = 0) { return tab->GroupsViews()[static_cast<std::size_t>(page)]->ItemViews(); }
    // True only when all four buttons are off; a single one left on makes it false.
    bool AllButtonsLocked() {
        return !tab->LeftButton()->Interactable() && !tab->RightButton()->Interactable() &&
               !tab->BuyForMoneyButton()->Interactable() && !tab->BuyForAdButton()->Interactable();
    }

    RulleteShopContentViewer* tab = nullptr;
    std::vector<ShopItem*> items;
    std::vector<ShopItemView*> hopCells;
    std::vector<float> hopTimes;
    std::vector<bool> locks;
    // Declared last and so destroyed first, before the lists their handlers write to.
    engine::Subscription hops, constrained;
};

}  // namespace

TEST_F(RouletteTab, WithThreeCandidatesTenHopsVisitEachOncePerPassAndTheTenthHopIsAwardedAtFiveSeconds) {
    Build(5, {0, 3});  // candidates: cells 1, 2 and 4
    // Twice the price is given, so that a spin charged twice would leave 0 instead of one price.
    Coins(tab->Price() * 2);
    const float start = engine::Time::time();
    shoptest::Tap(ctx, tab->BuyForMoneyButton());
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Roulette);
    EXPECT_EQ(Balance(), tab->Price());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataValue MoneyDataKey"), tab->Price()) << "the payment is saved at once";
    // The state returns to Default only after the award and the lock that follows it, so the
    // winner is settled when the checks below run.
    ctx.StepUntil([&] { return hopCells.size() >= 10 && tab->State() == RulleteShopContentViewer::EState::Default; }, 600);

    ASSERT_EQ(hopCells.size(), 10u);
    const std::set<ShopItemView*> candidates{Cells()[1], Cells()[2], Cells()[4]};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        // A set drops repeats, so three hops can equal the three candidates only if each was
        // visited once. Passes cover hops 0 to 2, 3 to 5 and 6 to 8, which leaves hop 9 to open a
        // fourth.
        std::set<ShopItemView*> seen(hopCells.begin() + static_cast<std::ptrdiff_t>(pass * 3),
                                     hopCells.begin() + static_cast<std::ptrdiff_t>(pass * 3 + 3));
        EXPECT_EQ(seen, candidates) << "pass " << pass;
    }
    EXPECT_TRUE(candidates.count(hopCells[9])) << "a fourth pass has begun";
    EXPECT_NEAR(hopTimes[0] - start, 0, 0.05f) << "the first hop is at once";
    // The tolerance of 0.034 is about two frames at 60 per second. Ten hops put the last one near
    // 4.5 seconds, and it stays lit for another half second before the award.
    for (std::size_t i = 1; i < hopTimes.size(); ++i) EXPECT_NEAR(hopTimes[i] - hopTimes[i - 1], 0.5f, 0.034f) << i;

    ShopItem* won = hopCells.back()->Item();
    EXPECT_TRUE(won->IsPurchased());
    int ownedNow = 0;
    for (ShopItem* item : items) ownedNow += item->IsPurchased() ? 1 : 0;
    // Two goods were owned at the start, so three means that one was added.
    EXPECT_EQ(ownedNow, 3) << "exactly one good is won";
    EXPECT_EQ(tab->SelectedItemView(), hopCells.back());
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST_F(RouletteTab, TheAwardComesAtFiveSecondsAndTheButtonsStayLockedForOneSecondMore) {
    Build(3);
    Coins(tab->Price());  // balance equal to the price: the spin is paid, the balance is 0
    EXPECT_FALSE(tab->HasAvailableItems()) << "equal to the price is not enough to prompt";
    shoptest::Tap(ctx, tab->BuyForMoneyButton());
    EXPECT_EQ(Balance(), 0);
    bool awarded = false;
    float awardedAt = 0;
    std::vector<engine::Subscription> subs;
    // The winner is random, so each good is watched and whichever is bought sets the time.
    for (ShopItem* item : items)
        subs.push_back(item->Purchased.Add([&] {
            awarded = true;
            awardedAt = engine::Time::time();
        }));
    const float start = engine::Time::time();
    ctx.StepUntil([&] { return awarded; }, 600);
    // start is read after the tap here, and the expected span is one frame under five seconds: 5 -
    // 1/60 is about 4.983.
    EXPECT_NEAR(awardedAt - start, 5.0f - 1.0f / 60, 0.05f);
    EXPECT_TRUE(AllButtonsLocked());
    // 55 frames are about 0.92 seconds, still inside the lock of one second. The ten that follow
    // make 65, about 1.08 seconds, and are past it.
    ctx.Step(55);
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Roulette);
    EXPECT_TRUE(AllButtonsLocked());
    ctx.Step(10);
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Default);
    EXPECT_TRUE(tab->BuyForMoneyButton()->Interactable()) << "two goods are left on the page";
    EXPECT_TRUE(tab->LeftButton()->Interactable());
}

TEST_F(RouletteTab, ASingleCandidateIsAwardedAtOnceYetTheTabIsLockedForASecond) {
    Build(3, {0, 2});
    Coins(tab->Price() + 5);
    shoptest::Tap(ctx, tab->BuyForMoneyButton());
    // No waiting is needed: with nothing to choose between, the good is bought during the tap,
    // after a single hop.
    EXPECT_TRUE(items[1]->IsPurchased());
    EXPECT_EQ(hopCells, (std::vector<ShopItemView*>{Cells()[1]}));
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Roulette);
    EXPECT_TRUE(AllButtonsLocked());
    // One frame more than the 60 that make up the lock.
    ctx.Step(61);
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Default);
    EXPECT_FALSE(tab->BuyForMoneyButton()->Interactable()) << "everything on the page is owned now";
    EXPECT_FALSE(tab->BuyForAdButton()->Interactable());
}

TEST_F(RouletteTab, TooFewCoinsChangeNothingAndAnOwnedPageOffersNoSpin) {
    Build(12, {0, 1, 2, 3, 4, 5, 6, 7, 8});  // page 1 owned, page 2 has three to win
    EXPECT_FALSE(tab->BuyForMoneyButton()->Interactable());
    Coins(tab->Price() - 1);
    // The button is off because the page is owned, so it is switched on by hand. The tap then
    // reaches the tab's own check of the balance, which has to refuse the spin.
    tab->BuyForMoneyButton()->SetInteractable(true);
    shoptest::Tap(ctx, tab->BuyForMoneyButton());
    EXPECT_EQ(Balance(), tab->Price() - 1);
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Default);
    EXPECT_TRUE(hopCells.empty());
    EXPECT_FALSE(tab->HasAvailableItems());
    Coins(tab->Price() + 1);
    // The answer covers all pages and not just the shown one, which has nothing left. The
    // comparison with the price is strict: one coin below it gave false, one above gives true.
    EXPECT_TRUE(tab->HasAvailableItems()) << "more coins than the price and goods left on page 2";
    shoptest::Tap(ctx, tab->RightButton());
    EXPECT_TRUE(tab->BuyForMoneyButton()->Interactable());
}

TEST_F(RouletteTab, TheAdSpinStartsOnlyWithTheRewardAndChargesNoCoins) {
    Build(4);
    Coins(7);
    std::vector<std::string> videos;
    auto shows = MyAdsManager::RewardedShowAction.Add([&](const std::string& p) { videos.push_back(p); });
    struct Case {
        bool rewarded;
        bool starts;
    };
    // The rewarded case comes last because it leaves the tab spinning, and the first case needs it
    // at rest. Both close with true, so what starts the spin is the reward and not the close.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        MyAdsManager::RewardedLoaded(true);
        tab->OnRewardedLoaded(true);
        // Switched on again for each case, so the tap gets through whatever state the case before
        // left the button in.
        tab->BuyForAdButton()->SetInteractable(true);
        shoptest::Tap(ctx, tab->BuyForAdButton());
        ASSERT_FALSE(videos.empty());
        EXPECT_EQ(videos.back(), "market screen btn buy random gift");
        if (c.rewarded) MyAdsManager::RewardedReward();
        MyAdsManager::RewardedClosed(true, videos.back());
        EXPECT_EQ(tab->State() == RulleteShopContentViewer::EState::Roulette, c.starts) << c.rewarded;
        EXPECT_EQ(Balance(), 7);
    }
}

TEST_F(RouletteTab, ASpinOnAnOwnedShownPageSearchesForwardThenBackward) {
    // With nine goods to a page, 20 goods make three pages: 0 to 8, 9 to 17, and 18 with 19. Seen
    // from the middle page, the last one is owned too, so a forward search finds nothing.
    Build(20, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});  // only page 1 has goods to win
    shoptest::Tap(ctx, tab->RightButton());
    ctx.Step(30);
    ASSERT_EQ(tab->SelectedItemGroupIndex(), 1);
    Coins(tab->Price());
    tab->BuyForMoneyButton()->SetInteractable(true);  // as if the page had something left
    shoptest::Tap(ctx, tab->BuyForMoneyButton());
    EXPECT_EQ(tab->State(), RulleteShopContentViewer::EState::Roulette);
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 0) << "the search went back to page 1 and shows it";
    ASSERT_FALSE(hopCells.empty());
    // Compares parents to prove that the highlight runs on the cells of the page that was found,
    // not on those of the page shown when the button was tapped.
    EXPECT_EQ(hopCells[0]->transform()->parent(), tab->GroupsViews()[0]->transform());
}
