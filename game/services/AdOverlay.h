#pragma once
// What the simulated ad network puts on screen: the full-screen ad (its own canvas, sorted
// above every window, so it takes every touch and nothing reaches the game underneath) with
// its "AD" mark, a countdown, the rewarded video's progress bar and the close button that
// appears when the ad may be closed (on a video before its end, with a line saying that
// closing loses the reward); and the banner strip at the bottom. It only shows the
// network's state and passes the player's taps back.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Corvanta::Scripts::MyAds {

class SimulatedAdNetwork;

class AdOverlay : public engine::Component {
public:
    void Bind(SimulatedAdNetwork* network);
    // Shows the network's current state now (also done every frame).
    void Refresh();

    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    engine::GameObject* adScreen() const { return _adScreen.Get(); }
    engine::GameObject* banner() const { return _banner.Get(); }
    engine::ui::Button* closeButton() const { return _closeButton.Get(); }

private:
    SimulatedAdNetwork* network_ = nullptr;
    engine::Ref<engine::GameObject> _adScreen;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _countdown;
    engine::Ref<engine::ui::Text> _rewardLost;  // "close now and the reward is lost"
    engine::Ref<engine::GameObject> _progressBar;
    engine::Ref<engine::ui::Image> _progressFill;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _adButton;
    engine::Ref<engine::GameObject> _banner;
    engine::Subscription closeClicked_, adClicked_;
};

}  // namespace Corvanta::Scripts::MyAds
