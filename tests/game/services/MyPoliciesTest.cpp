/*
 * Checks when the consent pop-up appears, what its buttons do and which flags it leaves in
 * PlayerPrefs. Launch() activates a manager, which creates the pop-up at once unless both flags
 * are stored as accepted; a later Launch() in the same test reads the flags the earlier one left.
 * Documents go to a recording device, so the test can compare addresses without opening them. The
 * last test takes the other route and loads the real first scene, with the manager set up there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/StaticState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Camera.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MyPoliciesHandler.h"
#include "game/services/MyPoliciesManager.h"
#include "game/services/MyPoliciesPopUp.h"
#include "tests/game/support/GameContext.h"

using namespace Corvanta::Scripts::PolicesPopUp;

namespace {

// Remembers what would have been opened.
class RecordingDevice : public engine::services::LocalDeviceServices {
public:
    // Keeps a plain pointer and does not own the vector, which must outlive the device.
    explicit RecordingDevice(std::vector<std::string>* opened) : opened_(opened) {}
    bool OpenAddress(const std::string& address) override {
        opened_->push_back(address);
        return true;
    }

private:
    std::vector<std::string>* opened_;
};

class Consent : public ::testing::Test {
protected:
    Consent() {
        // The reset comes first so that it cannot undo the device installed after it. The members
        // are already built when this body runs, so `opened` can be handed over.
        engine::ResetStaticState();
        engine::services::DeviceServices::Install(std::make_unique<RecordingDevice>(&opened));
        engine::Camera::SetScreenSize(1080, 1920);
    }
    // The body runs before the members are destroyed, so the reset happens while `ctx` and
    // `opened` still exist.
    ~Consent() override { engine::ResetStaticState(); }

    // One launch: the manager of the first scene is created.
    MyPoliciesManager* Launch() {
        auto* go = engine::GameObject::Create("Policies");
        // Inactive while the fields are filled in: activation is what makes the manager read the
        // flags and build the pop-up from its template.
        go->SetActive(false);
        auto* manager = go->AddComponent<MyPoliciesManager>();
        manager->policiesPopUpTemplate = engine::AssetDatabase::Current().Load<engine::Prefab>("services/PoliciesPopUp");
        manager->privacyPolicyURL = "https://example.org/privacy";
        manager->termsOfServictyURL = "bundled:terms-of-use.html";
        go->SetActive(true);
        return manager;
    }
    // Answers -1 for a missing key, which tells "never stored" from a stored 0.
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    gametest::GameContext ctx;
    std::vector<std::string> opened;
};

engine::Vector2 CentreOf(engine::ui::Button* b) {
    // The rectangle is valid only after layout has run. The centre is the corner plus half the
    // size: x 400 with width 200 gives 500.
    engine::ui::Canvas::UpdateAllLayouts();
    auto* rect = b->gameObject()->GetComponent<engine::ui::RectTransform>();
    const auto r = rect->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST_F(Consent, TheFirstLaunchShowsThePopUpWhichStaysOpenForTheDocumentsAndGoesOnAccept) {
    auto* manager = Launch();
    MyPoliciesPopUp* popUp = manager->CurrentPopUp();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->content()->activeInHierarchy());
    int heard = 0;
    // A second listener next to the manager's own, to show that closing the pop-up does not cut
    // off others.
    auto other = popUp->Accepted.Add([&] { ++heard; });
    ctx.Step();

    // Taps through the interface, where the player's finger would be.
    auto& events = engine::ui::EventSystem::current();
    auto tap = [&](engine::ui::Button* b) {
        events.PointerDown(0, CentreOf(b));
        events.PointerUp(0, CentreOf(b));
        ctx.Step();
    };
    tap(popUp->privacyPolicyButton());
    tap(popUp->termsOfUseButton());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "bundled:terms-of-use.html"}));
    EXPECT_NE(manager->CurrentPopUp(), nullptr);
    // Opening the documents must not count as consent, so the key is still missing.
    EXPECT_EQ(Stored(MyPoliciesHandler::PrivacyPolicyAcceptedWord), -1);

    tap(popUp->acceptButton());
    EXPECT_EQ(heard, 1);  // the other listener still heard it
    // The keys are spelled out here instead of using the constants, so changing a constant's text
    // fails the test; players' saved consent depends on that text.
    EXPECT_EQ(Stored("PrivacyPolicyAccepted"), 1);
    EXPECT_EQ(Stored("TermOfServiceAccepted"), 1);
    EXPECT_EQ(manager->CurrentPopUp(), nullptr);
    EXPECT_EQ(ctx.engine.FindObjectOfType<MyPoliciesPopUp>(true), nullptr);
}

TEST_F(Consent, AStoreWithOnlyOneFlagSetAsksAgainAndAcceptingSetsBoth) {
    struct Case {
        int privacy, terms;
    };
    // A -1 leaves the terms key out altogether. The pair 2/1 shows that a nonzero value other than
    // 1 does not count as accepted.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, -1}, Case{2, 1}}) {
        // Accepting in the previous pass stored 1 for both flags. Without this, the 1/-1 case
        // would still find the old terms flag and no pop-up would appear.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(MyPoliciesHandler::PrivacyPolicyAcceptedWord, c.privacy);
        if (c.terms >= 0) engine::PlayerPrefs::SetInt(MyPoliciesHandler::TermsOfServiceAcceptedWord, c.terms);
        auto* manager = Launch();
        ASSERT_NE(manager->CurrentPopUp(), nullptr) << c.privacy << "/" << c.terms;
        manager->CurrentPopUp()->acceptButton()->onClick.Raise();
        EXPECT_TRUE(MyPoliciesHandler::PrivacyPolicyAccepted());
        EXPECT_TRUE(MyPoliciesHandler::TermsOfServiceAccepted());
        ctx.Step();
    }
}

TEST_F(Consent, ASecondLaunchAfterAcceptanceShowsNothingAndNobodyHearsAccepted) {
    Launch()->CurrentPopUp()->acceptButton()->onClick.Raise();
    ctx.Step();
    auto* second = Launch();
    EXPECT_EQ(second->CurrentPopUp(), nullptr);
    // Looks again after a frame, in case a pop-up appears later than activation.
    ctx.Step();
    EXPECT_EQ(ctx.engine.FindObjectOfType<MyPoliciesPopUp>(true), nullptr);
    EXPECT_TRUE(MyPoliciesManager::IsAccepted());
}

TEST_F(Consent, TheFirstSceneAsksAndThePopUpOutlivesTheChangeToTheGameScene) {
    ASSERT_TRUE(ctx.LoadScene(0));
    // Waits until the game scene is the active one; a pop-up found earlier would not show that it
    // outlived the change.
    ASSERT_TRUE(ctx.StepUntil([&] { return ctx.engine.scenes().GetActiveScene().buildIndex() == 1; }, 10));
    ctx.Step(2);
    auto* popUp = ctx.engine.FindObjectOfType<MyPoliciesPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->content()->activeInHierarchy());
    // These addresses come from the scene's own manager, as Launch() is not used here and would
    // have given a different privacy address.
    EXPECT_EQ(popUp->privacyPolicyURL(), "bundled:privacy-policy.html");
    EXPECT_EQ(popUp->termsOfServiceURL(), "bundled:terms-of-use.html");
}
