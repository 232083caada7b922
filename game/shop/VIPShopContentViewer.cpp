/*
 * Lets the base class handle the selection first, then requests a video unless the good is already
 * owned.
 */
#include "game/shop/VIPShopContentViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/MyAdsManager.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/VIPShopItem.h"

TUBULA_REGISTER_COMPONENT(VIPShopContentViewer)

using Corvanta::Scripts::MyAds::MyAdsManager;

void VIPShopContentViewer::OnItemSelection(ShopItemView* itemView) {
    ShopContentViewer::OnItemSelection(itemView);
    if (!itemView || !itemView->Item() || itemView->Item()->IsPurchased()) return;
    // The video may outlast this viewer, so the callback holds a Ref and tests it before use
    // instead of capturing this.
    engine::Ref<VIPShopContentViewer> self(this);
    MyAdsManager::RewardedShow(
        [self](bool rewarded) {
            if (!rewarded || !self) return;
            ShopItemView* selected = self->SelectedItemView();
            if (auto* vip = selected ? dynamic_cast<VIPShopItem*>(selected->Item()) : nullptr) vip->OnWatchedAd();
        },
        RewardedPlacement);
}
