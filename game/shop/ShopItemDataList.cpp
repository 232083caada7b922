/*
 * Filters a tab's goods in one pass into a new list that replaces the old one, keeping their
 * order; loading runs this by itself, SetData does not.
 */
#include "game/shop/ShopItemDataList.h"

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "game/shop/ShopItemData.h"

TUBULA_REGISTER_ASSET(ShopItemDataList)

int ShopItemDataList::Validate() {
    const std::string where = assetPath().empty() ? std::string("ShopItemDataList") : assetPath();
    std::set<std::string> seen;
    std::vector<std::shared_ptr<ShopItemData>> kept;
    int removed = 0;
    for (std::size_t i = 0; i < _shopItemData.size(); ++i) {
        const auto& item = _shopItemData[i];
        const std::string entry = where + ": _shopItemData[" + std::to_string(i) + "]: ";
        if (!item) {
            engine::LogError(entry, "the good could not be read and is left out of the shop");
            ++removed;
            continue;
        }
        // insert reports false for a name already seen, so the first holder of a name wins: A, B,
        // A keeps entries 0 and 1, logs entry 2 and returns 1.
        if (!seen.insert(item->Name()).second) {
            engine::LogError(entry, "Предмет с именем \"", item->Name(),
                             "\" уже находится в списке. Измените название предмета.");
            ++removed;
            continue;
        }
        kept.push_back(item);
    }
    _shopItemData = std::move(kept);
    return removed;
}

void ShopItemDataList::Reflect(engine::FieldVisitor& v) { v.Field("_shopItemData", _shopItemData); }
