#pragma once
// The consent pop-up: a title, a short text, two buttons that open the privacy policy and the
// terms of use, and the accept button, which raises Accepted. Opening a document leaves the
// pop-up open; only accepting closes it (its manager does that).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace Corvanta::Scripts::PolicesPopUp {

class MyPoliciesPopUp : public engine::Component {
public:
    engine::Event<> Accepted;

    // Stores both addresses, adds `accepted` to Accepted and shows the pop-up's body.
    void Init(const std::string& privacyPolicyURL, const std::string& termsOfServiceURL,
              std::function<void()> accepted);

    const std::string& privacyPolicyURL() const { return _privacyPolicyURL; }
    const std::string& termsOfServiceURL() const { return _termsOfServiceURL; }
    engine::GameObject* content() const { return _content.Get(); }
    engine::ui::Button* acceptButton() const { return _acceptButton.Get(); }
    engine::ui::Button* privacyPolicyButton() const { return _privacyPolicyButton.Get(); }
    engine::ui::Button* termsOfUseButton() const { return _termsOfUseButton.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<engine::ui::Button> _privacyPolicyButton;
    engine::Ref<engine::ui::Button> _termsOfUseButton;
    std::string _privacyPolicyURL;
    std::string _termsOfServiceURL;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace Corvanta::Scripts::PolicesPopUp
