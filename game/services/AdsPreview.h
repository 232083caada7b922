#pragma once
// A developer aid for looking at the ads without playing up to them (screenshots, checks of
// the overlay): in content/scenes/AdsPreview.json it opens the game scene underneath, then
// asks the facade for an interstitial at `interstitialAt` seconds, closes it like a player
// a second after its close button appears, and asks for a rewarded video at `rewardedAt`.
// Times are real seconds since the scene started; a negative time skips that ad.
#include "engine/scene/Component.h"

namespace Corvanta::Scripts::MyAds {

class AdsPreview : public engine::Component {
public:
    static constexpr const char* GameScene = "scenes/Game.json";

    float interstitialAt = 2;
    float rewardedAt = 8;

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Coroutine Run();
};

}  // namespace Corvanta::Scripts::MyAds
