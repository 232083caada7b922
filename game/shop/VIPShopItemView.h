#pragma once
// A VIP cell: also shows "watched/required" videos with an ad mark while not owned.
#include "game/shop/ShopItemView.h"

namespace engine::ui {
class Text;
}

class VIPShopItemView : public ShopItemView {
public:
    // Throws engine::ArgumentException("item") for anything but a VIPShopItem.
    void Init(ShopItem* item) override;
    void UpdatePurchasedStatusView() override;
    engine::ui::Text* CounterText() const { return _text.Get(); }
    bool CounterShown() const;

    void Reflect(engine::FieldVisitor& v) override;

private:
    void ShowCount(int count);

    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _adIcon;
    int _adsAmountRequired = 0;
    engine::Subscription _watched;
};
