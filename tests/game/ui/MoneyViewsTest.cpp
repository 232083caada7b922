// The coin counters: how an addition splits into flying coins, the pool, and the value they
// count up to; the plain counter's punch.
#include <gtest/gtest.h>

#include "engine/base/StaticState.h"

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MoneyHandler.h"
#include "game/ui/FlyMoneyView.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MoneyView.h"
#include "game/ui/VictoryWindow.h"
#include "tests/game/support/GameContext.h"

namespace {

// One addition and the split expected for it: the number of coins, what each but the last carries,
// and what the last one carries.
struct SplitCase {
    int value, coins, perCoin, last;
};

class FlyMoneySplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FlyMoneySplitTest, AnAdditionFliesOneCoinPerTenCappedAtFifteenTheLastTakingTheRest) {
    const SplitCase c = GetParam();
    // Ten is the money per coin and fifteen the most coins. For 25, the tens round up to 3 coins,
    // 25 / 3 gives 8 for each, and the last takes 25 - 2 * 8 = 9. For 1000 the cap holds at 15
    // coins of 66, and the last takes 1000 - 14 * 66 = 76.
    const FlyMoneyView::Split s = FlyMoneyView::SplitAddition(c.value, 10, 15);
    EXPECT_EQ(s.coinCount, c.coins);
    EXPECT_EQ(s.perCoin, c.perCoin);
    EXPECT_EQ(s.last, c.last);
    if (s.coinCount > 0) {
        EXPECT_EQ(s.perCoin * (s.coinCount - 1) + s.last, c.value) << "nothing lost in the split";
    }
}

// The values sit at the edges: nothing, less than one full coin, exactly one, one more than that,
// an uneven division, and far past the cap.
INSTANTIATE_TEST_SUITE_P(Additions, FlyMoneySplitTest,
                         ::testing::Values(SplitCase{0, 0, 0, 0}, SplitCase{1, 1, 1, 1}, SplitCase{10, 1, 10, 10},
                                           SplitCase{11, 2, 5, 6}, SplitCase{25, 3, 8, 9},
                                           SplitCase{1000, 15, 66, 76}));

class MoneyViewsTest : public ::testing::Test {
protected:
    MoneyViewsTest() {
        engine::Camera::SetScreenSize(1080, 1920);
        auto* rt = engine::ui::RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<engine::ui::Canvas>();
        rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        canvas = rt->transform();
    }
    // Gives null when the prefab cannot be loaded, so the tests assert the result before using it.
    engine::GameObject* Window(const std::string& file) {
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/ui/" + file);
        return prefab ? engine::Instantiate(prefab, canvas) : nullptr;
    }

    gametest::GameContext ctx;
    engine::Transform* canvas = nullptr;
};

TEST_F(MoneyViewsTest, TheFlyingCoinsFollowTheirWindowAndCountUpToTheBalance) {
    engine::GameObject* go = Window("gameWindow.json");
    ASSERT_TRUE(go);
    auto* window = go->GetComponent<GameWindow>();
    // The argument includes inactive objects. The view is inactive until its window shows, and a
    // search without it would miss the view.
    auto* view = go->GetComponentInChildren<FlyMoneyView>(true);
    ASSERT_TRUE(window && view);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "hidden until its window shows";
    EXPECT_EQ(view->PooledCoins(), 15);

    MoneyHandler::AddMoney(7);  // earned while the window was hidden: not animated, read on show
    window->Enable(true);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->Shown(), 7);

    MoneyHandler::AddMoney(0);
    EXPECT_EQ(view->PooledCoins(), 15) << "an addition of 0 flies no coin";

    MoneyHandler::AddMoney(25);
    // 25 needs three coins, which leaves 12 of the 15 resting.
    EXPECT_EQ(view->PooledCoins(), 12);
    EXPECT_EQ(view->Shown(), 7) << "the shown value waits for the coins to land";
    ctx.Step(120);
    EXPECT_EQ(view->Shown(), 32);
    EXPECT_EQ(view->PooledCoins(), 15);

    // Two big additions at once need more coins than rest in the pool: it grows.
    MoneyHandler::AddMoney(1000);
    // Each 1000 takes the full fifteen coins. The first addition empties the pool, so the second
    // has to create fifteen more, and all thirty are kept afterwards.
    MoneyHandler::AddMoney(1000);
    EXPECT_EQ(view->CoinsCreated(), 30);
    ctx.Step(120);
    EXPECT_EQ(view->Shown(), 2032);
    EXPECT_EQ(view->PooledCoins(), 30);

    window->Enable(false);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // The balance drops from 2032 to 2000 while the window is hidden, where the counter does not
    // follow it.
    MoneyHandler::TrySubtractMoney(32);
    window->Enable(true);
    EXPECT_EQ(view->Shown(), 2000) << "subtractions are read again on the next show";

    // A restart gives coins back while the game window stays open: its next show reads them.
    MoneyHandler::AddMoney(3);
    ctx.Step(120);
    EXPECT_EQ(view->Shown(), 2003);
    // The balance is back at 2000 while the counter still shows 2003; the next line makes the
    // balance 2005 with 5 in the air. Showing the window again reads 2005 - 5 = 2000, and the
    // landing coins add the 5.
    MoneyHandler::TrySubtractMoney(3);
    MoneyHandler::AddMoney(5);  // and a coin flight under way when it shows again
    window->Enable(true);
    EXPECT_EQ(view->Shown(), 2000) << "the balance less what is still flying";
    ctx.Step(120);
    EXPECT_EQ(view->Shown(), 2005);

    // Hidden mid-flight, the coins rest again and the next show counts everything.
    MoneyHandler::AddMoney(40);
    ctx.Step(5);
    // After five frames the coins are still flying. Hiding the window puts them back in the pool
    // at once, and the next show reads the whole balance, 2005 + 40 = 2045. A coin that still
    // landed would count its money a second time.
    window->Enable(false);
    EXPECT_EQ(view->PooledCoins(), 30);
    window->Enable(true);
    EXPECT_EQ(view->Shown(), 2045);
    ctx.Step(120);
    EXPECT_EQ(view->Shown(), 2045) << "nothing lands twice";
}

TEST_F(MoneyViewsTest, ThePlainCounterShowsEveryChangeAndPunchesItsIcon) {
    MoneyHandler::AddMoney(3);
    engine::GameObject* go = Window("victoryWindow.json");
    ASSERT_TRUE(go);
    auto* view = go->GetComponentInChildren<MoneyView>(true);
    ASSERT_TRUE(view);
    // The money was added before the window existed, so the counter reads the balance by itself
    // when it is created.
    EXPECT_EQ(view->Shown(), 3);
    MoneyHandler::AddMoney(2);
    // No frame is run between the change and the check: this counter follows at once, in both
    // directions.
    EXPECT_EQ(view->Shown(), 5);
    MoneyHandler::TrySubtractMoney(4);
    EXPECT_EQ(view->Shown(), 1);
    engine::Transform* icon = go->transform()->Find("Panel/Wallet/Pill/CoinIcon");
    ASSERT_TRUE(icon);
    // Four frames catch the punch on its way; the thirty after them are enough for the icon to
    // return to its size.
    ctx.Step(4);
    EXPECT_GT(icon->localScale().x, 1.05f) << "swelling";
    ctx.Step(30);
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-3f) << "settled";
}

}  // namespace
