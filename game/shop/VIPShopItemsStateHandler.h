#pragma once
// The VIP tab's stored values, apart from the roulette's: "VIP" + name + "Purchased" (1 =
// unlocked) and "VIP" + name + "AdsWatched" (videos watched so far).
#include <string>

class VIPShopItemsStateHandler {
public:
    static constexpr const char* Purchased = "Purchased";
    static constexpr const char* AdsWatched = "AdsWatched";

    static bool IsPurchased(const std::string& name);
    static void SetPurchaseStatus(const std::string& name, bool status);
    static int GetAdsWatched(const std::string& name);
    static void SetAdsWatched(const std::string& name, int value);
    static void ResetState();
};
