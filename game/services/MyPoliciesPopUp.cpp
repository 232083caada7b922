/*
 * Turns button clicks into opened documents or a raised Accepted event. Awake connects the
 * buttons, Init supplies the addresses and the listener, and both put their subscriptions in one
 * list that OnDestroy empties.
 */
#include "game/services/MyPoliciesPopUp.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Button.h"

namespace Corvanta::Scripts::PolicesPopUp {

void MyPoliciesPopUp::Awake() {
    // An unassigned button is skipped. The handler reads the address member when clicked, not now,
    // so Init may fill it in after Awake has run.
    if (auto* b = _privacyPolicyButton.Get())
        subscriptions_.push_back(
            b->onClick.Add([this] { engine::services::DeviceServices::Current().OpenAddress(_privacyPolicyURL); }));
    if (auto* b = _termsOfUseButton.Get())
        subscriptions_.push_back(
            b->onClick.Add([this] { engine::services::DeviceServices::Current().OpenAddress(_termsOfServiceURL); }));
    if (auto* b = _acceptButton.Get()) subscriptions_.push_back(b->onClick.Add([this] { Accepted.Raise(); }));
}

void MyPoliciesPopUp::OnDestroy() { subscriptions_.clear(); }

void MyPoliciesPopUp::Init(const std::string& privacyPolicyURL, const std::string& termsOfServiceURL,
                           std::function<void()> accepted) {
    _privacyPolicyURL = privacyPolicyURL;
    _termsOfServiceURL = termsOfServiceURL;
    // The listener is added, not replaced: a second Init would leave both callbacks on Accepted.
    if (accepted) subscriptions_.push_back(Accepted.Add(std::move(accepted)));
    if (auto* content = _content.Get()) content->SetActive(true);
}

void MyPoliciesPopUp::Reflect(engine::FieldVisitor& v) {
    v.Field("_content", _content);
    v.Field("_acceptButton", _acceptButton);
    v.Field("_privacyPolicyButton", _privacyPolicyButton);
    v.Field("_termsOfUseButton", _termsOfUseButton);
}

TUBULA_REGISTER_COMPONENT(MyPoliciesPopUp)

}  // namespace Corvanta::Scripts::PolicesPopUp
