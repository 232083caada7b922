/*
 * Asks for consent when either stored flag is missing. Awake creates the pop-up and hands it a
 * callback into Accept, which writes both flags, saves them and destroys the pop-up. When the
 * template or its component is missing, an error is logged and the flags stay as they were.
 */
#include "game/services/MyPoliciesManager.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/services/MyPoliciesHandler.h"
#include "game/services/MyPoliciesPopUp.h"

namespace Corvanta::Scripts::PolicesPopUp {

bool MyPoliciesManager::IsAccepted() {
    return MyPoliciesHandler::PrivacyPolicyAccepted() && MyPoliciesHandler::TermsOfServiceAccepted();
}

void MyPoliciesManager::Awake() {
    if (IsAccepted()) {
        // No pop-up exists on this path, so Accept only writes the same two values again and
        // saves.
        Accept();
        return;
    }
    if (!policiesPopUpTemplate) {
        engine::LogError("MyPoliciesManager has no pop-up template: consent cannot be asked");
        return;
    }
    auto* popUp = engine::Instantiate<MyPoliciesPopUp>(policiesPopUpTemplate, transform());
    if (!popUp) {
        engine::LogError("The consent pop-up template has no MyPoliciesPopUp component");
        return;
    }
    // Kept before Init hands out the callback, because Accept finds the pop-up to destroy through
    // this reference.
    _currentPopUp.Reset(popUp);
    popUp->Init(privacyPolicyURL, termsOfServictyURL, [this] { Accept(); });
}

void MyPoliciesManager::Accept() {
    MyPoliciesHandler::SetPrivacyPolicyAccepted(true);
    MyPoliciesHandler::SetTermsOfServiceAccepted(true);
    // The player's answer is worth keeping at once, not only when the platform next writes.
    engine::PlayerPrefs::Save();
    if (auto* popUp = _currentPopUp.Get()) {
        engine::Object::Destroy(popUp->gameObject());
        _currentPopUp.Reset();
    }
}

void MyPoliciesManager::Reflect(engine::FieldVisitor& v) {
    v.Field("policiesPopUpTemplate", policiesPopUpTemplate);
    v.Field("privacyPolicyURL", privacyPolicyURL);
    v.Field("termsOfServictyURL", termsOfServictyURL);
}

TUBULA_REGISTER_COMPONENT(MyPoliciesManager)

}  // namespace Corvanta::Scripts::PolicesPopUp
