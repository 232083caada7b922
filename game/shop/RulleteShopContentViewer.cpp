#include "game/shop/RulleteShopContentViewer.h"

#include <string>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/economy/MoneyHandler.h"
#include "game/feedback/MyVibration.h"
#include "game/services/MyAdsManager.h"
#include "game/shop/DefaultShopItemView.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopRullete.h"
#include "game/ui/MyRewardedAdButton.h"

TUBULA_REGISTER_COMPONENT(RulleteShopContentViewer)

using Corvanta::Scripts::MyAds::MyAdsManager;

void RulleteShopContentViewer::Awake() {
    ShopContentViewer::Awake();
    // This subscription lasts from Awake to OnDestroy, unlike the two purchase clicks, which are
    // held only between OnEnable and OnDisable.
    if (ShopRullete* r = _rullete.Get()) _hop = r->Selected.Add([this](ShopItemView* cell) { SelectView(cell); });
    if (auto* t = _buyButtonPriceText.Get()) t->SetText(std::to_string(_price));
}

void RulleteShopContentViewer::OnDestroy() {
    ShopContentViewer::OnDestroy();
    _hop.Reset();
}

std::vector<MyButton*> RulleteShopContentViewer::Buttons() const {
    return {_leftButton.Get(), _rightButton.Get(), _buyForMoneyButton.Get(), _buyForAdButton.Get()};
}

bool RulleteShopContentViewer::HasAvailableItems() const {
    bool anyLeft = false;
    for (const auto& group : Groups())
        for (ShopItem* item : group.Items())
            if (!item->IsPurchased()) anyLeft = true;
    return anyLeft && MoneyHandler::HasEnoughMoney(_price);
}

void RulleteShopContentViewer::Init(const std::vector<ShopItem*>& items) {
    ShopContentViewer::Init(items);
    // Prices go on after the base Init, over the pages it leaves in GroupsViews(). Cells of
    // another view type fail the cast and are left without a price.
    for (ShopItemGroupView* page : GroupsViews())
        for (ShopItemView* view : page->ItemViews())
            if (auto* priced = dynamic_cast<DefaultShopItemView*>(view)) priced->SetPrice(_price);
}

void RulleteShopContentViewer::OnEnable() {
    ShopContentViewer::OnEnable();
    if (auto* b = _buyForMoneyButton.Get()) _money = b->OnClick.Add([this] { BuyForMoney(); });
    if (auto* b = _buyForAdButton.Get()) _ad = b->OnClick.Add([this] { BuyForAd(); });
    _balance = MoneyHandler::OnValueChanged().Add([this](int) { UpdateCoinButtonLook(); });
    UpdateCoinButtonLook();
}

void RulleteShopContentViewer::OnDisable() {
    ShopContentViewer::OnDisable();
    _money.Reset();
    _ad.Reset();
    _balance.Reset();
}

void RulleteShopContentViewer::OnRewardedLoaded(bool isLoaded) {
    if (auto* b = _buyForAdButton.Get()) b->SetRewardedLoaded(isLoaded);
}

void RulleteShopContentViewer::OnItemGroupIndexChange() {
    bool available = false;
    if (!Groups().empty())
        for (ShopItem* item : CurrentItemGroup().Items())
            if (!item->IsPurchased()) available = true;
    if (auto* b = _buyForMoneyButton.Get()) b->SetInteractable(available);
    if (auto* b = _buyForAdButton.Get()) b->SetInteractable(available);
    UpdateSideButtons();
    UpdateCoinButtonLook();
}

void RulleteShopContentViewer::UpdateCoinButtonLook() {
    MyButton* button = _buyForMoneyButton.Get();
    auto* group = button ? button->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group) return;
    const bool canPay = MoneyHandler::Balance() >= _price;
    group->SetAlpha(canPay && button->Interactable() ? 1.0f : TooPoorAlpha);
}

engine::ui::Text* RulleteShopContentViewer::NotEnoughCoinsText() const {
    engine::GameObject* answer = _notEnoughCoins.Get();
    return answer ? answer->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void RulleteShopContentViewer::ShowNotEnoughCoins() {
    if (Settings::VibrationEnabled()) Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::Failure);
    engine::GameObject* answer = _notEnoughCoins.Get();
    if (!answer) return;
    if (engine::ui::Text* text = NotEnoughCoinsText()) text->SetText(NotEnoughCoins);
    answer->SetActive(true);
    CancelInvoke("HideNotEnoughCoins");
    engine::Ref<engine::GameObject> shown(answer);
    Invoke("HideNotEnoughCoins", NotEnoughCoinsSeconds, [shown] {
        if (engine::GameObject* a = shown.Get()) a->SetActive(false);
    });
}

void RulleteShopContentViewer::BuyForMoney() {
    if (_state == EState::Roulette) return;
    if (!MoneyHandler::TrySubtractMoney(_price)) {
        ShowNotEnoughCoins();
        return;
    }
    StartRullete();
    MoneyHandler::SaveMoneyData();
}

void RulleteShopContentViewer::BuyForAd() {
    if (_state == EState::Roulette) return;
    // The result arrives through a callback that may run after this viewer is gone, so it holds a
    // Ref and tests it instead of capturing a bare this. An ad that brings no reward starts
    // nothing.
    engine::Ref<RulleteShopContentViewer> self(this);
    MyAdsManager::RewardedShow(
        [self](bool rewarded) {
            if (rewarded && self) self->StartRullete();
        },
        RewardedPlacement);
}

void RulleteShopContentViewer::StartRullete() {
    ShopRullete* rullete = _rullete.Get();
    if (!rullete || GroupsViews().empty()) return;
    const int shown = SelectedItemGroupIndex();
    const int count = static_cast<int>(GroupsViews().size());
    auto award = [this](ShopItemView* cell) { Award(cell); };
    // Selects the page if it is not already shown, so the player sees the cells the roulette runs
    // over, then binds the roulette to that page's view and tries to start it.
    auto tryPage = [&](int page) {
        if (page != SelectedItemGroupIndex()) SetSelectedItemGroupIndex(page);
        rullete->Init(GroupsViews()[static_cast<std::size_t>(page)]);
        return rullete->TryStart(award);
    };
    bool started = false;
    // The search goes from the shown page to the last, then backwards from the one before it,
    // stopping at the first page that starts. With 4 pages and page 1 shown, the order is 1, 2, 3,
    // 0.
    for (int page = shown; page < count && !started; ++page) started = tryPage(page);
    for (int page = shown - 1; page >= 0 && !started; --page) started = tryPage(page);
    if (!started) return;
    UpdateScrollRectPosition();
    // A single candidate is awarded inside TryStart, before the lock; the lock still holds
    // for the second that follows the award.
    SetState(EState::Roulette);
}

void RulleteShopContentViewer::Award(ShopItemView* cell) {
    // An empty or already purchased cell is skipped, but the delay below still runs; without it
    // the tab would stay locked.
    if (cell && cell->Item() && !cell->Item()->IsPurchased()) cell->Item()->Purchase();
    StartCoroutine(AwardDelay());
}

engine::Coroutine RulleteShopContentViewer::AwardDelay() {
    co_await engine::WaitForSeconds{1.0f};
    SetState(EState::Default);
}

void RulleteShopContentViewer::SetState(EState state) {
    _state = state;
    if (state == EState::Roulette) LockInput();
    if (state == EState::Default) ReleaseInput();
}

void RulleteShopContentViewer::LockInput() {
    // Buttons() can hold null entries for references that are not set, hence the test.
    for (MyButton* b : Buttons())
        if (b) b->SetInteractable(false);
    SetSwipesEnabled(false);
    InputConstrained.Raise(true);
}

void RulleteShopContentViewer::ReleaseInput() {
    InputConstrained.Raise(false);
    SetSwipesEnabled(true);
    // Recomputes the buy buttons from the shown page instead of simply enabling them: if the spin
    // just won its last item, they stay disabled.
    OnItemGroupIndexChange();
    if (auto* b = _leftButton.Get()) b->SetInteractable(true);
    if (auto* b = _rightButton.Get()) b->SetInteractable(true);
}

void RulleteShopContentViewer::Reflect(engine::FieldVisitor& v) {
    ShopContentViewer::Reflect(v);
    v.Field("_price", _price);
    v.Field("_buyForMoneyButton", _buyForMoneyButton);
    v.Field("_buyForAdButton", _buyForAdButton);
    v.Field("_buyButtonPriceText", _buyButtonPriceText);
    v.Field("_notEnoughCoins", _notEnoughCoins);
    v.Field("_rullete", _rullete);
}
