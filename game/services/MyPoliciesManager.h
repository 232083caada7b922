#pragma once
// Decides at start whether to ask for consent: when the privacy policy and the terms of use
// are not both accepted, it creates the pop-up (under its own object, so it survives the
// change to the game scene) and, on acceptance, stores both flags and removes it. The two
// addresses are settings; they default to the project's bundled pages.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Prefab;
}

namespace Corvanta::Scripts::PolicesPopUp {

class MyPoliciesPopUp;

class MyPoliciesManager : public engine::Component {
public:
    static constexpr const char* DefaultPrivacyPolicyURL = "bundled:privacy-policy.html";
    static constexpr const char* DefaultTermsOfServiceURL = "bundled:terms-of-use.html";

    // True once both documents have been accepted on this installation.
    static bool IsAccepted();

    // The pop-up this manager created and that is still open, or null.
    MyPoliciesPopUp* CurrentPopUp() const { return _currentPopUp.Get(); }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    std::shared_ptr<engine::Prefab> policiesPopUpTemplate;
    std::string privacyPolicyURL = DefaultPrivacyPolicyURL;
    std::string termsOfServictyURL = DefaultTermsOfServiceURL;

private:
    void Accept();

    engine::Ref<MyPoliciesPopUp> _currentPopUp;
};

}  // namespace Corvanta::Scripts::PolicesPopUp
