#pragma once
// A hat for sale: owned once the hat catalogue's flag is set (the hat box sets it too);
// buying it makes it the worn hat. Its model is the hat's own template, turning on the stand.
#include <memory>
#include <string>

#include "game/shop/ShopItemData.h"

class HatData;

class HatShopItemData : public ShopItemData {
public:
    const std::string& Name() const override;
    const std::string& Icon() const override { return _icon; }
    std::shared_ptr<engine::Prefab> Model() const override;
    bool IsPurchasedExternaly() const override;
    void OnPurchase() override;

    const std::shared_ptr<HatData>& Hat() const { return _hatData; }
    // Set-up for code-built catalogues (tests, tools).
    void Set(std::shared_ptr<HatData> hat, std::string icon);
    void Reflect(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<HatData> _hatData;
    std::string _icon;
};
