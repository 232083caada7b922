/*
 * Keeps a map of stored ints by the good's name, each created on its first query or change. A
 * change is saved at once, and only the value 1 reads as owned.
 */
#include "game/shop/ShopItemsStateHandler.h"

#include <map>
#include <memory>

#include "engine/base/StaticState.h"
#include "game/core/IntDataValueSavable.h"

namespace {
std::map<std::string, std::unique_ptr<IntDataValueSavable>>& Values() {
    static std::map<std::string, std::unique_ptr<IntDataValueSavable>> values;
    return values;
}

IntDataValueSavable& Value(const std::string& key) {
    // Indexing adds an empty slot for a new key, which the next line fills, so even a query caches
    // an entry.
    auto& slot = Values()[key];
    if (!slot) slot = std::make_unique<IntDataValueSavable>(key);
    return *slot;
}

const engine::StaticStateReset reset("ShopItemsStateHandler", &ShopItemsStateHandler::ResetState);
}  // namespace

bool ShopItemsStateHandler::IsPurchased(const std::string& name) { return Value(name).Value() == 1; }

void ShopItemsStateHandler::SetPurchaseStatus(const std::string& name, bool status) {
    auto& value = Value(name);
    value.SetValue(status ? 1 : 0);
    value.Save();
}

void ShopItemsStateHandler::ResetState() { Values().clear(); }
