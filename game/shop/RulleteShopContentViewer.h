#pragma once
// The roulette tab: one price in coins (or one rewarded video) buys a random good of the
// shown page. While the highlight hops, the tab's buttons are locked and InputConstrained
// (true) tells the shop window to lock its tabs and exit; one second after the award they
// are released. With fewer coins than the price the coin button is greyed (price shown) and a
// tap on it says "Not enough coins" for a moment.
#include "game/shop/ShopContentViewer.h"
#include "engine/time/Coroutine.h"

class MyRewardedAdButton;
class ShopRullete;

class RulleteShopContentViewer : public ShopContentViewer {
public:
    enum class EState { Default = 0, Roulette = 1, Unlocked = 2 };
    static constexpr const char* RewardedPlacement = "market screen btn buy random gift";
    static constexpr const char* NotEnoughCoins = "Not enough coins";
    // How long the answer to a spin the player cannot pay for stays up.
    static constexpr float NotEnoughCoinsSeconds = 1.5f;
    // The coin button's opacity while the balance is below the price (its price stays shown).
    static constexpr float TooPoorAlpha = 0.45f;

    engine::Event<bool> InputConstrained;

    // Something left to win on any page and more coins than a spin costs.
    bool HasAvailableItems() const;
    EState State() const { return _state; }
    int Price() const { return _price; }
    MyButton* BuyForMoneyButton() const { return _buyForMoneyButton.Get(); }
    MyRewardedAdButton* BuyForAdButton() const { return _buyForAdButton.Get(); }
    ShopRullete* Rullete() const { return _rullete.Get(); }
    // The short answer to a coin tap without the coins (null when the scene has none).
    engine::ui::Text* NotEnoughCoinsText() const;

    void Init(const std::vector<ShopItem*>& items) override;
    void OnRewardedLoaded(bool isLoaded) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnItemGroupIndexChange() override;

private:
    void BuyForMoney();
    void BuyForAd();
    void StartRullete();
    void Award(ShopItemView* cell);
    engine::Coroutine AwardDelay();
    void SetState(EState state);
    void LockInput();
    void ReleaseInput();
    std::vector<MyButton*> Buttons() const;
    // Greys the coin button while the balance cannot pay a spin; it still takes taps, so a
    // tap can be answered.
    void UpdateCoinButtonLook();
    void ShowNotEnoughCoins();

    int _price = 1;
    engine::Ref<MyButton> _buyForMoneyButton;
    engine::Ref<MyRewardedAdButton> _buyForAdButton;
    engine::Ref<engine::ui::Text> _buyButtonPriceText;
    engine::Ref<engine::GameObject> _notEnoughCoins;  // shown over the coin button, with a Text inside
    engine::Ref<ShopRullete> _rullete;
    EState _state = EState::Default;
    engine::Subscription _hop, _money, _ad, _balance;
};
