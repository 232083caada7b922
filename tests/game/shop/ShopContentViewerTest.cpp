// The paged viewer on the shipped tab templates: pages, empty cells, the page label and side
// buttons, the selection on opening, swipes and the cells' owned / not owned looks.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/MyAdsManager.h"
#include "game/shop/DefaultShopItemView.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/VIPShopContentViewer.h"
#include "game/shop/VIPShopItemView.h"
#include "tests/game/shop/ShopTestSupport.h"

using shoptest::Shown;
using shoptest::TabScene;

namespace {
// Each test builds one tab from the shipped shop window, hands it goods through Init and then
// drives it by taps, swipes, activation or calls on the goods themselves. The fixture owns the
// goods and the tab gets plain pointers to them, so a purchase made on a good must reach its cell
// without a call on the tab. Results are read back from the pages, cells, label and buttons. A
// page's child count includes its padding while ItemViews holds item cells alone, and the paging
// test compares both.
int CellsOn(ShopItemGroupView* page) { return page->transform()->childCount(); }
}  // namespace

TEST_F(TabScene, GoodsAreCutIntoPagesOfNineAndTheLastPageIsPaddedWithEmptyCells) {
    struct Case {
        int goods;
        int pages;
        int cellsOnLastPage;  // item cells
        bool labelShown;
        const char* label;
        bool leftShown, rightShown;
    };
    // Ten goods split into 9 + 1, so the last page has one item cell and eight empty ones. Nine
    // and eighteen sit exactly on the page boundary and must not add an empty page. With no goods
    // there are no pages, yet the hidden label still reads "1/0": the index plus one over the page
    // count.
    for (Case c : {Case{10, 2, 1, true, "1/2", false, true}, Case{9, 1, 9, false, "1/1", false, false},
                   Case{18, 2, 9, true, "1/2", false, true}, Case{0, 0, 0, false, "1/0", false, false}}) {
        auto* tab = MakeTab<VIPShopContentViewer>("VipTab");
        ASSERT_TRUE(tab);
        auto* scroll = tab->ScrollView();
        // An odd offset set before Init serves as a marker. If a single page or an empty tab
        // scrolled anywhere, this value would be overwritten.
        scroll->content()->transform()->SetLocalPosition({-37, 0, 0});
        tab->Init(MakeItems(c.goods, {}, true));
        ASSERT_EQ(static_cast<int>(tab->Groups().size()), c.pages) << c.goods;
        ASSERT_EQ(tab->GroupsViews().size(), tab->Groups().size());
        for (auto* page : tab->GroupsViews()) EXPECT_EQ(CellsOn(page), 9) << "every page has nine cells";
        // back() on an empty list is undefined, so the case without goods skips the last page
        // check.
        if (c.pages > 0) {
            EXPECT_EQ(static_cast<int>(tab->GroupsViews().back()->ItemViews().size()), c.cellsOnLastPage);
        }
        EXPECT_EQ(tab->GroupIndexWindow()->activeInHierarchy(), c.labelShown) << c.goods;
        EXPECT_EQ(tab->GroupIndexText()->text(), c.label) << c.goods;
        EXPECT_EQ(Shown(tab->LeftButton()), c.leftShown) << c.goods;
        EXPECT_EQ(Shown(tab->RightButton()), c.rightShown) << c.goods;
        if (c.pages <= 1) {
            // Thirty frames leave time for an eased scroll to run, so a late move would show too.
            ctx.Step(30);
            EXPECT_NEAR(scroll->content()->transform()->localPosition().x, -37, 1e-3f) << "no page turn moves the content";
        }
        // The canvas is shared by all cases of the loop, so this tab goes at once, before the next
        // one is built.
        engine::Object::DestroyImmediate(tab->gameObject());
    }
}

TEST_F(TabScene, SideButtonsAndSwipesTurnPagesWithAnEasedScrollAndStopAtTheEnds) {
    auto* tab = MakeTab<VIPShopContentViewer>("VipTab");
    // 25 goods make pages of 9, 9 and 7.
    tab->Init(MakeItems(25, {}, true));  // three pages
    auto* scroll = tab->ScrollView();
    shoptest::Tap(ctx, tab->RightButton());
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 1);
    EXPECT_EQ(tab->GroupIndexText()->text(), "2/3");
    EXPECT_TRUE(Shown(tab->LeftButton()));
    // Tap steps a single frame, so the index and label have already changed while the content is
    // still on its way.
    EXPECT_TRUE(scroll->isGliding()) << "the page glides in";
    ctx.Step(30);
    // The normalized position is the page index over the last index: page 1 of 0..2 gives 0.5 and
    // page 2 gives 1.0.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);

    shoptest::Swipe(ctx, scroll, -300);  // the finger goes left: the next page comes in
    ctx.Step(30);
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 2);
    EXPECT_EQ(tab->GroupIndexText()->text(), "3/3");
    EXPECT_FALSE(Shown(tab->RightButton()));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);

    shoptest::Swipe(ctx, scroll, -300);  // past the last page: nothing
    ctx.Step(30);
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 2);
    // 40 pixels to the right points at the previous page but is too short to turn to it. The 300
    // pixel swipe below goes the same way and does turn.
    shoptest::Swipe(ctx, scroll, 40);  // a short drag settles back
    ctx.Step(30);
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
    shoptest::Swipe(ctx, scroll, 300);
    ctx.Step(30);
    EXPECT_EQ(tab->SelectedItemGroupIndex(), 1);
}

TEST_F(TabScene, OpeningATabSelectsTheFirstOwnedCellOfTheShownPageElseItsFirstCell) {
    struct Case {
        std::vector<int> owned;
        int selected;
    };
    // The numbers are good indices. With 4 and 7 owned the lower one wins. Good 9 is the first on
    // the second page, so the shown page (0 to 8) has nothing owned and cell 0 is selected.
    for (Case c : {Case{{}, 0}, Case{{2}, 2}, Case{{4, 7}, 4}, Case{{9}, 0}}) {
        auto* tab = MakeTab<VIPShopContentViewer>("VipTab");
        // The tab stays inactive through Init so that the selection made on activation comes after
        // the subscription below and can be counted.
        tab->gameObject()->SetActive(false);
        tab->Init(MakeItems(10, c.owned, true));
        std::vector<std::string> videos;
        // A video is reported as loaded, so the empty request list below can't be explained by
        // having none to show.
        Corvanta::Scripts::MyAds::MyAdsManager::RewardedLoaded(true);
        auto shows = Corvanta::Scripts::MyAds::MyAdsManager::RewardedShowAction.Add(
            [&](const std::string& placement) { videos.push_back(placement); });
        std::vector<ShopItemView*> selections;
        auto sub = tab->ItemSelected.Add([&](ShopItemView* v) { selections.push_back(v); });
        tab->gameObject()->SetActive(true);
        const auto& cells = tab->GroupsViews()[0]->ItemViews();
        // One selection exactly: a second would mean the opening selects twice. It is fatal
        // because the next line reads the first entry.
        ASSERT_EQ(selections.size(), 1u);
        EXPECT_EQ(selections[0], cells[static_cast<std::size_t>(c.selected)]);
        EXPECT_TRUE(cells[static_cast<std::size_t>(c.selected)]->IsHighlighted());
        EXPECT_TRUE(videos.empty()) << "opening the VIP tab asks for no video";
        engine::Object::DestroyImmediate(tab->gameObject());
    }
}

TEST_F(TabScene, APurchaseOfThePreviewedGoodSelectsItAgainAndAPurchaseOfAnotherDoesNot) {
    auto* tab = MakeTab<RulleteShopContentViewer>("RouletteTab");
    auto items = MakeItems(4);
    tab->Init(items);
    const auto& cells = tab->GroupsViews()[0]->ItemViews();
    // The tap comes before the subscription, so its own selection is not in the count.
    shoptest::Tap(ctx, cells[1]);
    ASSERT_EQ(tab->SelectedItemView(), cells[1]);
    int selections = 0;
    auto sub = tab->ItemSelected.Add([&](ShopItemView* v) {
        EXPECT_EQ(v, cells[1]);
        ++selections;
    });
    // Good 3 is bought first, while cell 1 is previewed, so the count must stay at 0 until good 1
    // is bought.
    items[3]->Purchase();
    EXPECT_EQ(selections, 0);
    items[1]->Purchase();
    EXPECT_EQ(selections, 1);
    EXPECT_FALSE(cells[1]->LockShown());
    // Cell 2 was never bought, which shows that the refresh unlocks by ownership and not the page
    // as a whole.
    EXPECT_TRUE(cells[2]->LockShown());
    EXPECT_FALSE(cells[0]->IsHighlighted());
    EXPECT_TRUE(cells[1]->IsHighlighted());
}

TEST_F(TabScene, RouletteCellsShowThePriceOnlyWhileNotOwnedAndRefuseANegativePrice) {
    auto* tab = MakeTab<RulleteShopContentViewer>("RouletteTab");
    // Good 1 is owned and good 0 is not, which gives one cell of each look on the same page.
    auto items = MakeItems(2, {1});
    tab->Init(items);
    auto* free = dynamic_cast<DefaultShopItemView*>(tab->GroupsViews()[0]->ItemViews()[0]);
    auto* owned = dynamic_cast<DefaultShopItemView*>(tab->GroupsViews()[0]->ItemViews()[1]);
    ASSERT_TRUE(free && owned);
    EXPECT_EQ(free->PriceText()->text(), std::to_string(tab->Price()));
    EXPECT_TRUE(free->PriceShown());
    EXPECT_FALSE(owned->PriceShown());
    EXPECT_EQ(free->Background()->sprite(), "shop/icons/cell_available.png");
    EXPECT_EQ(owned->Background()->sprite(), "shop/icons/cell_owned.png");
    EXPECT_EQ(free->IconImage()->sprite(), "icon0");
    try {
        // SetPrice must throw here. If it returns, FAIL on the next line ends the test.
        free->SetPrice(-1);
        FAIL() << "a negative price is refused";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "price");
        EXPECT_EQ(e.Message(), "Цена не может быть меньше 0");
    }
    // The text is the same as before the refused call, so the price is checked before anything is
    // written to the cell.
    EXPECT_EQ(free->PriceText()->text(), std::to_string(tab->Price()));
}

TEST_F(TabScene, AVipCellCountsWatchedVideosAndDropsTheCounterOnceOwned) {
    auto* tab = MakeTab<VIPShopContentViewer>("VipTab");
    // Built by hand because MakeItems starts its VIP goods at no watched videos. This one needs 3
    // and has 1, so two more complete it.
    _items.push_back(std::make_unique<VIPShopItem>("i", nullptr, true, 3, 1, false));
    auto* item = static_cast<VIPShopItem*>(_items.back().get());
    tab->Init({item});
    auto* cell = dynamic_cast<VIPShopItemView*>(tab->GroupsViews()[0]->ItemViews()[0]);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->CounterText()->text(), "1/3");
    // Only the good is told about the video. The cell has to pick up the change itself.
    item->OnWatchedAd();
    EXPECT_EQ(cell->CounterText()->text(), "2/3");
    EXPECT_TRUE(cell->CounterShown());
    // The third of three videos makes the good owned, with no separate purchase call.
    item->OnWatchedAd();
    EXPECT_TRUE(item->IsPurchased());
    EXPECT_FALSE(cell->CounterShown());
    EXPECT_FALSE(cell->LockShown());

    // Growing the list moves the owning pointers but not the goods, so `item` and the cell's good
    // stay valid.
    _items.push_back(std::make_unique<ShopItem>("plain", nullptr, true, false));
    try {
        cell->Init(_items.back().get());
        FAIL() << "a VIP cell takes VIP goods only";
    } catch (const engine::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "item");
        EXPECT_EQ(e.Message(), "Аргумент должен быть типа VIPShopItem.");
    }
}
