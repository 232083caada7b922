#pragma once
// A roulette cell: also shows the spin's price in coins while the good is not owned.
#include "game/shop/ShopItemView.h"

namespace engine::ui {
class Text;
}

class DefaultShopItemView : public ShopItemView {
public:
    // Throws engine::ArgumentOutOfRangeException("price") below 0.
    void SetPrice(int price);
    void UpdatePurchasedStatusView() override;
    engine::ui::Text* PriceText() const { return _priceText.Get(); }
    bool PriceShown() const;

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _coinIcon;
};
