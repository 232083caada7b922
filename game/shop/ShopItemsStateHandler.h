#pragma once
// The roulette tab's ownership flags: one stored int per good, under the good's own name.
#include <string>

class ShopItemsStateHandler {
public:
    static bool IsPurchased(const std::string& name);
    static void SetPurchaseStatus(const std::string& name, bool status);
    // Forgets the cached values (they are read from the store again).
    static void ResetState();
};
