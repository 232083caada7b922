#pragma once
// A VIP good: owned after a number of watched rewarded videos, counted one at a time.
#include "game/shop/ShopItem.h"

class VIPShopItem : public ShopItem {
public:
    VIPShopItem(std::string icon, std::shared_ptr<engine::Prefab> model, bool shouldRotateOnStand, int adsAmountRequired,
                int adsWatched, bool isPurchased);

    engine::Event<int> AdsWatchedChanged;

    int AdsAmountRequired() const { return _adsAmountRequired; }
    int AdsWatched() const { return _adsWatched; }

    // One more video watched; at the required count the good is purchased.
    void OnWatchedAd();

private:
    int _adsAmountRequired;
    int _adsWatched;
};
