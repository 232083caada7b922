#pragma once
// One good while the shop exists: what its cell and the preview stand show, and whether it
// is owned. Purchased is raised once, when it becomes owned.
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace engine {
class Prefab;
}

class ShopItem {
public:
    ShopItem(std::string icon, std::shared_ptr<engine::Prefab> model, bool shouldRotateOnStand, bool isPurchased);
    virtual ~ShopItem() = default;
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;

    engine::Event<> Purchased;

    const std::string& Icon() const { return _icon; }
    const std::shared_ptr<engine::Prefab>& Model() const { return _model; }
    bool ShouldRotateOnStand() const { return _shouldRotateOnStand; }
    bool IsPurchased() const { return _isPurchased; }

    // Owns it and raises Purchased; an owned item does nothing.
    void Purchase();

private:
    std::string _icon;
    std::shared_ptr<engine::Prefab> _model;
    bool _shouldRotateOnStand;
    bool _isPurchased;
};
