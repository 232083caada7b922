/*
 * Lets the button become interactable only while a rewarded video is reported ready. Reports come
 * from the owner, or from MyAdsManager when following is on.
 */
#include "game/ui/MyRewardedAdButton.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/services/MyAdsManager.h"

using Corvanta::Scripts::MyAds::MyAdsManager;

void MyRewardedAdButton::SetInteractable(bool value) {
    if (!value || _rewardedLoaded) MyButton::SetInteractable(value);
}

void MyRewardedAdButton::RewardedAvailable(bool available) {
    // The flag must be set first: SetInteractable(true) is ignored while _rewardedLoaded is false.
    SetRewardedLoaded(available);
    SetInteractable(available);
}

// May be called at any time. An inactive button only stores the choice and subscribes in OnEnable,
// and an existing subscription is not doubled. Turning it off keeps the last reported state.
void MyRewardedAdButton::SetFollowAvailability(bool follow) {
    _followAvailability = follow;
    if (!follow)
        _availability.Reset();
    else if (isActiveAndEnabled() && !_availability)
        _availability = MyAdsManager::RewardedEnable([this](bool available) { RewardedAvailable(available); });
}

void MyRewardedAdButton::OnEnable() {
    if (_followAvailability)
        _availability = MyAdsManager::RewardedEnable([this](bool available) { RewardedAvailable(available); });
}

void MyRewardedAdButton::OnDisable() { MyAdsManager::RewardedDisable(_availability); }

void MyRewardedAdButton::Reflect(engine::FieldVisitor& v) {
    MyButton::Reflect(v);
    v.Field("_followAvailability", _followAvailability);
}

TUBULA_REGISTER_COMPONENT(MyRewardedAdButton)
