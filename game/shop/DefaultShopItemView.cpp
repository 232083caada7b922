/*
 * Keeps a cell's price label and coin icon in step with ownership: both are hidden once the item
 * is purchased, after the base view has done its own update.
 */
#include "game/shop/DefaultShopItemView.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopItem.h"

TUBULA_REGISTER_COMPONENT(DefaultShopItemView)

void DefaultShopItemView::SetPrice(int price) {
    if (price < 0) throw engine::ArgumentOutOfRangeException("price", "Цена не может быть меньше 0");
    if (auto* t = _priceText.Get()) t->SetText(std::to_string(price));
}

void DefaultShopItemView::UpdatePurchasedStatusView() {
    ShopItemView::UpdatePurchasedStatusView();
    // A cell with no item counts as not purchased, so its price and coin stay visible.
    bool show = !(Item() && Item()->IsPurchased());
    if (auto* t = _priceText.Get()) t->gameObject()->SetActive(show);
    if (auto* c = _coinIcon.Get()) c->gameObject()->SetActive(show);
}

// Reads the label object's own active flag; without a label the answer is false.
bool DefaultShopItemView::PriceShown() const { return _priceText && _priceText->gameObject()->activeSelf(); }

void DefaultShopItemView::Reflect(engine::FieldVisitor& v) {
    ShopItemView::Reflect(v);
    v.Field("_priceText", _priceText);
    v.Field("_coinIcon", _coinIcon);
}
