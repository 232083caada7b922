#pragma once
// The VIP tab: tapping a good not owned asks for one rewarded video; each one watched to the
// end counts towards the good of the cell selected when the video closes.
#include "game/shop/ShopContentViewer.h"

class VIPShopContentViewer : public ShopContentViewer {
public:
    static constexpr const char* RewardedPlacement = "market screen btn buy vip gift";

protected:
    void OnItemSelection(ShopItemView* itemView) override;
};
