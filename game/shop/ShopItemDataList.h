#pragma once
// The goods of one shop tab in display order. Names key the stored flags, so a name that
// repeats an earlier entry is dropped when the list loads, with an error naming the file and
// the entry; so is an entry whose asset could not be read.
#include <memory>
#include <vector>

#include "engine/data/Asset.h"

class ShopItemData;

class ShopItemDataList : public engine::Asset {
public:
    const std::vector<std::shared_ptr<ShopItemData>>& Data() const { return _shopItemData; }
    void SetData(std::vector<std::shared_ptr<ShopItemData>> data) { _shopItemData = std::move(data); }

    // Removes repeated names (and empty entries), logging each; returns how many it removed.
    int Validate();

    void Reflect(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override { Validate(); }

private:
    std::vector<std::shared_ptr<ShopItemData>> _shopItemData;
};
