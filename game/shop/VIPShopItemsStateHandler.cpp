/*
 * Caches one savable per key in two maps, one for purchase flags and one for video counts. Reads
 * and writes share the cached object, and each setter saves at once.
 */
#include "game/shop/VIPShopItemsStateHandler.h"

#include <map>
#include <memory>

#include "engine/base/StaticState.h"
#include "game/core/IntDataValueSavable.h"

namespace {
using Values = std::map<std::string, std::unique_ptr<IntDataValueSavable>>;

Values& Flags() {
    // A function-local static is built on first use, so it does not depend on the order of static
    // initialisation.
    static Values values;
    return values;
}
Values& Ads() {
    static Values values;
    return values;
}

IntDataValueSavable& Value(Values& values, const std::string& key) {
    // An empty slot is filled on first access; the name "Cap" with the purchase suffix gives the
    // key "VIPCapPurchased".
    auto& slot = values[key];
    if (!slot) slot = std::make_unique<IntDataValueSavable>(key);
    return *slot;
}

std::string Key(const std::string& name, const char* suffix) { return "VIP" + name + suffix; }

const engine::StaticStateReset reset("VIPShopItemsStateHandler", &VIPShopItemsStateHandler::ResetState);
}  // namespace

bool VIPShopItemsStateHandler::IsPurchased(const std::string& name) {
    // Only a stored 1 means owned; any other value reads as not owned.
    return Value(Flags(), Key(name, Purchased)).Value() == 1;
}

void VIPShopItemsStateHandler::SetPurchaseStatus(const std::string& name, bool status) {
    auto& value = Value(Flags(), Key(name, Purchased));
    value.SetValue(status ? 1 : 0);
    value.Save();
}

int VIPShopItemsStateHandler::GetAdsWatched(const std::string& name) { return Value(Ads(), Key(name, AdsWatched)).Value(); }

void VIPShopItemsStateHandler::SetAdsWatched(const std::string& name, int value) {
    auto& savable = Value(Ads(), Key(name, AdsWatched));
    savable.SetValue(value);
    savable.Save();
}

void VIPShopItemsStateHandler::ResetState() {
    Flags().clear();
    Ads().clear();
}
