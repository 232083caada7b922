/*
 * Marks a good as owned, setting the flag before raising Purchased so that handlers asking
 * IsPurchased already get true.
 */
#include "game/shop/ShopItem.h"

ShopItem::ShopItem(std::string icon, std::shared_ptr<engine::Prefab> model, bool shouldRotateOnStand, bool isPurchased)
    : _icon(std::move(icon)), _model(std::move(model)), _shouldRotateOnStand(shouldRotateOnStand), _isPurchased(isPurchased) {}

void ShopItem::Purchase() {
    if (_isPurchased) return;
    _isPurchased = true;
    Purchased.Raise();
}
