#pragma once
// The two consent flags in the preference store: 1 once accepted, anything else not.
namespace Corvanta::Scripts::PolicesPopUp {

class MyPoliciesHandler {
public:
    static constexpr const char* PrivacyPolicyAcceptedWord = "PrivacyPolicyAccepted";
    static constexpr const char* TermsOfServiceAcceptedWord = "TermOfServiceAccepted";

    static bool PrivacyPolicyAccepted();
    static void SetPrivacyPolicyAccepted(bool value);
    static bool TermsOfServiceAccepted();
    static void SetTermsOfServiceAccepted(bool value);
};

}  // namespace Corvanta::Scripts::PolicesPopUp
