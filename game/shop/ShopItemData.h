#pragma once
// One good the shop sells: its unique name (the key of its shop flags), the icon on its
// cell, the model on the preview stand, whether it is already owned through another channel
// and how to equip it once bought.
#include <memory>
#include <string>

#include "engine/data/Asset.h"

namespace engine {
class Prefab;
}

class ShopItemData : public engine::Asset {
public:
    virtual const std::string& Name() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual std::shared_ptr<engine::Prefab> Model() const = 0;
    virtual bool IsPurchasedExternaly() const { return false; }
    virtual bool ShouldRotateOnStand() const { return true; }
    // Equips the good (makes it the worn one).
    virtual void OnPurchase() {}
};
