/*
 * Reports the new count before purchasing, so with 3 required and 2 watched the next video raises
 * 3 and then calls Purchase.
 */
#include "game/shop/VIPShopItem.h"

VIPShopItem::VIPShopItem(std::string icon, std::shared_ptr<engine::Prefab> model, bool shouldRotateOnStand,
                         int adsAmountRequired, int adsWatched, bool isPurchased)
    : ShopItem(std::move(icon), std::move(model), shouldRotateOnStand, isPurchased),
      _adsAmountRequired(adsAmountRequired),
      _adsWatched(adsWatched) {}

void VIPShopItem::OnWatchedAd() {
    ++_adsWatched;
    AdsWatchedChanged.Raise(_adsWatched);
    if (_adsWatched >= _adsAmountRequired) Purchase();
}
