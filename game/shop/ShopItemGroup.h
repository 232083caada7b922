#pragma once
// The goods of one page of a shop tab, in catalogue order.
#include <vector>

class ShopItem;

class ShopItemGroup {
public:
    explicit ShopItemGroup(std::vector<ShopItem*> items) : _items(std::move(items)) {}
    const std::vector<ShopItem*>& Items() const { return _items; }

private:
    std::vector<ShopItem*> _items;
};
