/*
 * Reads and writes two consent flags as integers in PlayerPrefs; a missing key reads as 0, so a
 * fresh installation counts as not accepted, and the setters leave PlayerPrefs::Save to the
 * caller.
 */
#include "game/services/MyPoliciesHandler.h"

#include "engine/data/PlayerPrefs.h"

namespace Corvanta::Scripts::PolicesPopUp {

bool MyPoliciesHandler::PrivacyPolicyAccepted() { return engine::PlayerPrefs::GetInt(PrivacyPolicyAcceptedWord, 0) == 1; }
void MyPoliciesHandler::SetPrivacyPolicyAccepted(bool value) {
    engine::PlayerPrefs::SetInt(PrivacyPolicyAcceptedWord, value ? 1 : 0);
}
bool MyPoliciesHandler::TermsOfServiceAccepted() { return engine::PlayerPrefs::GetInt(TermsOfServiceAcceptedWord, 0) == 1; }
void MyPoliciesHandler::SetTermsOfServiceAccepted(bool value) {
    engine::PlayerPrefs::SetInt(TermsOfServiceAcceptedWord, value ? 1 : 0);
}

}  // namespace Corvanta::Scripts::PolicesPopUp
