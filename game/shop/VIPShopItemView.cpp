/*
 * Keeps a cell's video counter in step with its item: Init subscribes to the item's count and
 * draws the first value, and the purchased status decides whether the counter and ad mark are
 * visible.
 */
#include "game/shop/VIPShopItemView.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/VIPShopItem.h"

TUBULA_REGISTER_COMPONENT(VIPShopItemView)

void VIPShopItemView::Init(ShopItem* item) {
    auto* vip = dynamic_cast<VIPShopItem*>(item);
    // A null item fails the cast too, and throws before the cell is changed.
    if (!vip) throw engine::ArgumentException("Аргумент должен быть типа VIPShopItem.", "item");
    // Drops the previous item's subscription, so a reused cell no longer follows it.
    _watched.Reset();
    ShopItemView::Init(item);
    _adsAmountRequired = vip->AdsAmountRequired();
    _watched = vip->AdsWatchedChanged.Add([this](int n) { ShowCount(n); });
    // The event reports changes only; this draws the starting text, such as "2/3".
    ShowCount(vip->AdsWatched());
}

void VIPShopItemView::ShowCount(int count) {
    if (auto* t = _text.Get()) t->SetText(std::to_string(count) + "/" + std::to_string(_adsAmountRequired));
}

void VIPShopItemView::UpdatePurchasedStatusView() {
    ShopItemView::UpdatePurchasedStatusView();
    bool show = !(Item() && Item()->IsPurchased());
    if (auto* t = _text.Get()) t->gameObject()->SetActive(show);
    if (auto* a = _adIcon.Get()) a->gameObject()->SetActive(show);
}

bool VIPShopItemView::CounterShown() const { return _text && _text->gameObject()->activeSelf(); }

void VIPShopItemView::Reflect(engine::FieldVisitor& v) {
    ShopItemView::Reflect(v);
    v.Field("_text", _text);
    v.Field("_adIcon", _adIcon);
}
