#pragma once
// A button that offers a rewarded video: it may only become interactable while a video is
// ready. Whoever owns it reports availability with SetRewardedLoaded (it takes effect at the
// next SetInteractable); with `_followAvailability` set, the button instead listens to the
// advertising facade itself while enabled and turns itself on and off with the video.
#include "engine/base/Event.h"
#include "game/ui/MyButton.h"

class MyRewardedAdButton : public MyButton {
public:
    // Ignores a request to become interactable while no video is ready; always applies false.
    void SetInteractable(bool value) override;
    void SetRewardedLoaded(bool loaded) { _rewardedLoaded = loaded; }
    bool RewardedLoaded() const { return _rewardedLoaded; }

    void SetFollowAvailability(bool follow);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void RewardedAvailable(bool available);

    bool _rewardedLoaded = false;
    bool _followAvailability = false;
    engine::Subscription _availability;
};
