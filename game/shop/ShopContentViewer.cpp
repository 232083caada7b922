/*
 * Builds a tab's pages from a flat list of goods, then keeps the page index and the selected cell
 * in step with the player's input. Side buttons and swipes both end in SetSelectedItemGroupIndex,
 * which refreshes label, scroll position and buttons together. Cell taps go through the virtual
 * OnItemSelection to SelectView, which raises ItemSelected. Init has to finish before OnEnable can
 * select anything, so a tab enabled earlier only gets its button listeners.
 */
#include "game/shop/ShopContentViewer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Prefab.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopItemView.h"
#include "game/ui/MyButton.h"

void ShopContentViewer::Awake() {
    if (auto* scroll = _scrollRect.Get()) _snapped = scroll->onPageSnapped.Add([this](int page) { PageSnapped(page); });
}

void ShopContentViewer::OnDestroy() {
    _cellSubscriptions.clear();
    _snapped.Reset();
}

void ShopContentViewer::Init(const std::vector<ShopItem*>& items) {
    // The value is the step of the page loop: 0 would never advance, and a negative one would turn
    // into a huge unsigned number, so it is raised to 1.
    if (_itemsPerGroup < 1) {
        engine::LogError(gameObject()->name(), ": a shop page needs at least one cell; _itemsPerGroup is ", _itemsPerGroup);
        _itemsPerGroup = 1;
    }
    engine::Transform* parent = _contentParent ? _contentParent.Get() : transform();
    const auto perGroup = static_cast<std::size_t>(_itemsPerGroup);
    for (std::size_t first = 0; first < items.size(); first += perGroup) {
        // With 20 goods and 9 cells a page the slices are 0-8, 9-17 and 18-19; min stops the last
        // one at the end of the list.
        std::vector<ShopItem*> pageItems(items.begin() + static_cast<std::ptrdiff_t>(first),
                                         items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + perGroup)));
        engine::GameObject* pageObject = _groupViewTemplate ? engine::Instantiate(_groupViewTemplate, parent) : nullptr;
        auto* page = pageObject ? pageObject->GetComponent<ShopItemGroupView>() : nullptr;
        if (!page) {
            engine::LogError(gameObject()->name(), ": the page template has no ShopItemGroupView; the tab shows no goods");
            return;
        }
        for (ShopItem* item : pageItems) {
            engine::GameObject* cellObject = _itemViewTemplate ? engine::Instantiate(_itemViewTemplate, page->transform()) : nullptr;
            auto* cell = cellObject ? cellObject->GetComponent<ShopItemView>() : nullptr;
            if (!cell) {
                engine::LogError(gameObject()->name(), ": the cell template has no ShopItemView; the tab shows no goods");
                return;
            }
            cell->Init(item);
            page->AddItemView(cell);
            _cellSubscriptions.push_back(cell->Selected.Add([this, cell] { OnItemSelection(cell); }));
            // Buying the selected good selects its cell again, so listeners to ItemSelected hear
            // of the change; a purchase of another good leaves the selection alone.
            _cellSubscriptions.push_back(item->Purchased.Add([this, cell] {
                if (_selectedItemView == cell) OnItemSelection(cell);
            }));
        }
        // A last page of 2 goods out of 9 gets 7 empty cells; without a template it gets none.
        for (std::size_t empty = pageItems.size(); empty < perGroup; ++empty)
            if (_emptyCellTemplate)
                if (engine::GameObject* e = engine::Instantiate(_emptyCellTemplate, page->transform())) page->AddEmptyCell(e->transform());
        _groups.emplace_back(std::move(pageItems));
        _groupsViews.push_back(page);
    }
    if (auto* scroll = _scrollRect.Get()) scroll->SetPageCount(static_cast<int>(_groups.size()));
    SetSelectedItemGroupIndex(0);
    // Set only at the end: the early returns above leave it false, and OnEnable then selects
    // nothing.
    _initialized = true;
}

// Does no range check of its own; TurnPage and PageSnapped check before calling. The index is
// stored first because the updates below read it.
void ShopContentViewer::SetSelectedItemGroupIndex(int index) {
    _selectedItemGroupIndex = index;
    UpdateGroupIndexText();
    UpdateScrollRectPosition();
    UpdateSideButtons();
    OnItemGroupIndexChange();
}

void ShopContentViewer::UpdateGroupIndexText() {
    const int count = static_cast<int>(_groups.size());
    if (auto* frame = _groupIndexWindow.Get()) frame->SetActive(count > 1);
    if (auto* text = _groupIndexText.Get())
        text->SetText(std::to_string(_selectedItemGroupIndex + 1) + "/" + std::to_string(count));
}

void ShopContentViewer::UpdateScrollRectPosition() {
    const int count = static_cast<int>(_groups.size());
    auto* scroll = _scrollRect.Get();
    if (!scroll || count <= 1) return;
    // Maps the pages onto 0 to 1: with 3 pages, index 1 gives 1 / 2 = 0.5. A single page has
    // returned above, which also avoids dividing by zero.
    scroll->ScrollTo(static_cast<float>(_selectedItemGroupIndex) / static_cast<float>(count - 1), _scrollDuration);
}

void ShopContentViewer::UpdateSideButtons() {
    const int count = static_cast<int>(_groups.size());
    if (auto* left = _leftButton.Get()) left->gameObject()->SetActive(_selectedItemGroupIndex != 0 && count > 0);
    // With no pages, count - 1 is -1, which index 0 differs from, so the count test is what hides
    // the right button.
    if (auto* right = _rightButton.Get()) right->gameObject()->SetActive(_selectedItemGroupIndex != count - 1 && count > 0);
}

void ShopContentViewer::TurnPage(int step) {
    const int target = _selectedItemGroupIndex + step;
    if (target < 0 || target >= static_cast<int>(_groups.size())) return;
    SetSelectedItemGroupIndex(target);
}

void ShopContentViewer::PageSnapped(int page) {
    if (page != _selectedItemGroupIndex && page >= 0 && page < static_cast<int>(_groups.size())) SetSelectedItemGroupIndex(page);
}

void ShopContentViewer::SetSwipesEnabled(bool enabled) {
    if (auto* scroll = _scrollRect.Get()) scroll->SetHorizontal(enabled);
}

void ShopContentViewer::OnEnable() {
    if (auto* left = _leftButton.Get()) _left = left->OnClick.Add([this] { TurnPage(-1); });
    if (auto* right = _rightButton.Get()) _right = right->OnClick.Add([this] { TurnPage(+1); });
    if (!_initialized || _groupsViews.empty()) return;
    const auto& views = _groupsViews[static_cast<std::size_t>(_selectedItemGroupIndex)]->ItemViews();
    if (views.empty()) return;
    // The first owned good on the page is chosen, else the first cell. SelectView is called
    // directly, so an override of OnItemSelection does not see this automatic choice.
    ShopItemView* pick = views.front();
    for (ShopItemView* view : views)
        if (view->Item() && view->Item()->IsPurchased()) {
            pick = view;
            break;
        }
    SelectView(pick);
}

void ShopContentViewer::OnDisable() {
    _left.Reset();
    _right.Reset();
}

// Null clears the selection, and listeners receive the null; choosing the same cell again raises
// ItemSelected once more.
void ShopContentViewer::SelectView(ShopItemView* itemView) {
    if (_selectedItemView && _selectedItemView != itemView) _selectedItemView->DisableHighlight();
    _selectedItemView = itemView;
    if (itemView) itemView->EnableHighlight();
    ItemSelected.Raise(itemView);
}

void ShopContentViewer::Reflect(engine::FieldVisitor& v) {
    v.Field("_itemsPerGroup", _itemsPerGroup);
    v.Field("_scrollRect", _scrollRect);
    v.Field("_leftButton", _leftButton);
    v.Field("_rightButton", _rightButton);
    v.Field("_contentParent", _contentParent);
    v.Field("_groupIndexWindow", _groupIndexWindow);
    v.Field("_groupIndexText", _groupIndexText);
    v.Field("_groupViewTemplate", _groupViewTemplate);
    v.Field("_itemViewTemplate", _itemViewTemplate);
    v.Field("_emptyCellTemplate", _emptyCellTemplate);
    v.Field("_scrollDuration", _scrollDuration);
}
