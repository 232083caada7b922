#include "game/services/AdOverlay.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/SimulatedAdNetwork.h"

namespace Corvanta::Scripts::MyAds {

namespace {
void SetActive(engine::GameObject* go, bool active) {
    // Refresh runs every frame, so the object is touched only when its state really changes.
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

void AdOverlay::Bind(SimulatedAdNetwork* network) {
    network_ = network;
    if (auto* close = _closeButton.Get()) closeClicked_ = close->onClick.Add([this] {
        if (network_) network_->PressClose();
        // Shows the result of the press at once instead of waiting for the next LateUpdate.
        Refresh();
    });
    if (auto* body = _adButton.Get()) adClicked_ = body->onClick.Add([this] {
        if (network_) network_->PressAd();
    });
    Refresh();
}

void AdOverlay::LateUpdate() { Refresh(); }

void AdOverlay::OnDestroy() {
    closeClicked_.Reset();
    adClicked_.Reset();
    network_ = nullptr;
}

void AdOverlay::Refresh() {
    SimulatedAdNetwork* net = network_;
    const bool showing = net && net->IsShowing();
    SetActive(_adScreen.Get(), showing);
    SetActive(_banner.Get(), net && net->BannerVisible());
    if (!showing) return;
    const bool rewarded = net->ShowingFormat() == AdFormat::Rewarded;
    const bool canClose = net->CloseAvailable();
    if (auto* title = _title.Get()) title->SetText(rewarded ? "Rewarded video" : "Advertisement");
    if (auto* countdown = _countdown.Get()) {
        const int left = net->CountdownSeconds();
        if (canClose && !net->ClosingLosesReward())
            countdown->SetText(rewarded ? "Reward earned!" : "");
        else
            countdown->SetText(rewarded ? "Reward in " + std::to_string(left) + " s" : "Close in " + std::to_string(left));
    }
    SetActive(_progressBar.Get(), rewarded);
    if (auto* lost = _rewardLost.Get()) SetActive(lost->gameObject(), net->ClosingLosesReward());
    // The bar's fill stretches from the left edge to the part played.
    if (auto* fill = _progressFill.Get())
        if (auto* rect = fill->gameObject()->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchorMax({net->VideoProgress(), 1});
    if (auto* close = _closeButton.Get()) SetActive(close->gameObject(), canClose);
}

void AdOverlay::Reflect(engine::FieldVisitor& v) {
    v.Field("_adScreen", _adScreen);
    v.Field("_title", _title);
    v.Field("_countdown", _countdown);
    v.Field("_rewardLost", _rewardLost);
    v.Field("_progressBar", _progressBar);
    v.Field("_progressFill", _progressFill);
    v.Field("_closeButton", _closeButton);
    v.Field("_adButton", _adButton);
    v.Field("_banner", _banner);
}

TUBULA_REGISTER_COMPONENT(AdOverlay)

}  // namespace Corvanta::Scripts::MyAds
