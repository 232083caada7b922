#pragma once
// A skin for sale: owned once the skin catalogue's flag is set; buying it makes it the worn
// skin. Skins stand still on the preview stand.
#include <memory>
#include <string>

#include "game/shop/ShopItemData.h"

class TubeSkin;

class SkinShopItemData : public ShopItemData {
public:
    const std::string& Name() const override;
    const std::string& Icon() const override { return _icon; }
    std::shared_ptr<engine::Prefab> Model() const override { return _model; }
    bool IsPurchasedExternaly() const override;
    bool ShouldRotateOnStand() const override { return false; }
    void OnPurchase() override;

    const std::shared_ptr<TubeSkin>& Skin() const { return _skinData; }
    // Set-up for code-built catalogues (tests, tools).
    void Set(std::shared_ptr<TubeSkin> skin, std::string icon, std::shared_ptr<engine::Prefab> model);
    void Reflect(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<TubeSkin> _skinData;
    std::string _icon;
    std::shared_ptr<engine::Prefab> _model;
};
