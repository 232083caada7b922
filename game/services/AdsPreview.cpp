/*
 * Awake makes sure there is a game scene to follow, then Start launches one coroutine that
 * finishes with the interstitial before it turns to the rewarded video. Both ads are requested
 * through the static facade; the simulated network is looked up only to close the interstitial.
 * The rewarded video is not closed here.
 */
#include "game/services/AdsPreview.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/services/MyAdsManager.h"
#include "game/services/SimulatedAdNetwork.h"

namespace Corvanta::Scripts::MyAds {

void AdsPreview::Awake() {
    // Opened on its own (--scene), the build list holds only this scene: the game comes next.
    auto& scenes = engine::Engine::Current().scenes();
    if (scenes.sceneCountInBuildSettings() < 2 && !scenes.buildList().empty())
        scenes.SetBuildList({scenes.buildList().front(), GameScene});
}

void AdsPreview::Start() { StartCoroutine(Run()); }

engine::Coroutine AdsPreview::Run() {
    const float start = engine::Time::unscaledTime();
    // Takes a moment counted from the coroutine's start, not a length: for 8 with 6 seconds
    // already gone, it waits 2.
    auto waitUntil = [start](float at) { return engine::WaitForSecondsRealtime{at - (engine::Time::unscaledTime() - start)}; };
    if (interstitialAt >= 0) {
        co_await waitUntil(interstitialAt);
        MyAdsManager::InterstitialShow([] { engine::Log("AdsPreview: the interstitial closed"); }, "preview");
        auto* network = engine::FindObjectOfType<SimulatedAdNetwork>();
        // The request may have started nothing, in which case there is no ad to wait for or close.
        if (network && network->IsShowing()) {
            co_await engine::WaitForSecondsRealtime{network->ShowLength() + 1};
            network->PressClose();
        }
    }
    if (rewardedAt >= 0) {
        co_await waitUntil(rewardedAt);
        MyAdsManager::RewardedShow([](bool reward) { engine::Log("AdsPreview: the rewarded video closed, reward ", reward); },
                                   "preview");
    }
}

void AdsPreview::Reflect(engine::FieldVisitor& v) {
    v.Field("interstitialAt", interstitialAt);
    v.Field("rewardedAt", rewardedAt);
}

TUBULA_REGISTER_COMPONENT(AdsPreview)

}  // namespace Corvanta::Scripts::MyAds
