// One vibration per frame, the strongest request winning; the player's switch; the handler's
// one object that outlives scene loads; and the tubes' haptics on the real scene wiring.
#include "game/feedback/VibrationHandler.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/Settings.h"
#include "game/feedback/MyVibration.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace {

using Corvanta::MyHapticTypes;
using Corvanta::MyVibration;
using Corvanta::VibrationHandler;
using feedbacktest::FeedbackScene;
using Requests = std::vector<std::string>;

// These tests raise a tube event or make a request, step the context so the frame is played, then
// read what the haptics recorder noted.
class VibrationTest : public FeedbackScene {
protected:
    // Counts objects by name, not by component, so a handler attached to an object with another
    // name is left out. The last test depends on that.
    int HandlerObjects() {
        int n = 0;
        ctx.engine.VisitObjects([&](engine::GameObject& go) {
            n += go.name() == VibrationHandler::ObjectName;
            return false;
        });
        return n;
    }
};

TEST_F(VibrationTest, TheStrongestRequestOfAFrameIsTheOnlyOnePlayed) {
    Load(0);
    struct Case {
        std::vector<MyHapticTypes> requests;
        Requests played;
    };
    // Failure beats Selection and Selection beats LightImpact, whatever the order of arrival:
    // Failure followed by LightImpact still plays "Failure", and three LightImpact requests play
    // "MediumImpact" once.
    const Case cases[] = {
        {{}, {}},
        {{MyHapticTypes::LightImpact}, {"MediumImpact"}},
        {{MyHapticTypes::Selection}, {"Vibrate 30"}},
        {{MyHapticTypes::Failure}, {"Failure"}},
        {{MyHapticTypes::LightImpact, MyHapticTypes::LightImpact, MyHapticTypes::LightImpact}, {"MediumImpact"}},
        {{MyHapticTypes::LightImpact, MyHapticTypes::Selection}, {"Vibrate 30"}},
        {{MyHapticTypes::Failure, MyHapticTypes::LightImpact}, {"Failure"}},
        {{MyHapticTypes::Selection, MyHapticTypes::Failure, MyHapticTypes::Selection}, {"Failure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.played));
        // The rows share one loaded scene, so what earlier rows played has to be dropped first.
        haptics->Clear();
        for (MyHapticTypes t : c.requests) MyVibration::Haptic(t);
        ctx.Step();
        EXPECT_EQ(haptics->Requests(), c.played);
        // Nothing is left over for the next frame.
        ctx.Step();
        // No request was made for this second step, so one still pending from the first would show
        // up as an extra entry.
        EXPECT_EQ(haptics->Requests(), c.played);
    }
}

TEST_F(VibrationTest, ACollisionAndAStretchInTheSameFrameGiveOneFailure) {
    Load(0);
    // The collision is raised between the two lighter events, so "Failure" cannot win just by
    // being first or last.
    tube()->SegmentStreched.Raise();
    tube()->CollidedWithObstacle.Raise(engine::Collision{});
    tube()->SegmentCompressed.Raise();
    ctx.Step();
    EXPECT_EQ(haptics->Requests(), Requests{"Failure"});
}

TEST_F(VibrationTest, EveryStretchOrCompressionOfATubeTicksLightly) {
    Load(0);
    tube()->SegmentStreched.Raise();
    // Stepping after each event keeps the two in separate frames; in one frame they would merge
    // into a single playback.
    ctx.Step();
    tube()->SegmentCompressed.Raise();
    ctx.Step();
    EXPECT_EQ(haptics->Requests(), (Requests{"MediumImpact", "MediumImpact"}));
}

TEST_F(VibrationTest, WithVibrationOffNothingReachesTheHandlerAndNothingVibrates) {
    Settings::SetVibrationEnabled(false);
    Load(0);
    tube()->SegmentStreched.Raise();
    tube()->CollidedWithObstacle.Raise(engine::Collision{});
    MyVibration::Haptic(MyHapticTypes::Selection);
    ctx.Step(2);
    EXPECT_TRUE(haptics->Requests().empty());
    // A count of zero shows the requests were dropped before a handler was created, not just left
    // unplayed by one.
    EXPECT_EQ(HandlerObjects(), 0);
}

TEST_F(VibrationTest, AStoredVibrationValueOtherThanOneCountsAsOff) {
    Load(0);
    // Written straight to the store to get a value that is neither on nor off. Coming after Load,
    // it also shows that the setting is not fixed when the scene loads.
    ctx.Store().SetInt(Settings::VIBRATION, 2);
    MyVibration::Haptic(MyHapticTypes::Failure);
    ctx.Step();
    EXPECT_TRUE(haptics->Requests().empty());
}

TEST_F(VibrationTest, TheFirstRequestCreatesTheHandlerOnceAndItSurvivesASceneChange) {
    Load(0);
    EXPECT_EQ(HandlerObjects(), 0);
    MyVibration::Haptic(MyHapticTypes::LightImpact);
    VibrationHandler* handler = VibrationHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject()->name(), "[Vibration Handler]");
    EXPECT_EQ(handler->gameObject()->scene(), &ctx.engine.scenes().persistentScene());
    MyVibration::Haptic(MyHapticTypes::Selection);
    EXPECT_EQ(HandlerObjects(), 1);

    ctx.engine.scenes().LoadScene(1);
    ctx.Step(3);
    // A different LevelManager shows that the scene really was replaced; otherwise the handler's
    // survival would prove nothing.
    ASSERT_NE(ctx.engine.FindObjectOfType<LevelManager>(), manager);
    EXPECT_EQ(VibrationHandler::Instance(), handler);
    EXPECT_EQ(HandlerObjects(), 1);
    // Drops what the two earlier requests played during the steps, so that only the new one is
    // compared.
    haptics->Clear();
    MyVibration::Haptic(MyHapticTypes::Failure);
    ctx.Step();
    EXPECT_EQ(haptics->Requests(), Requests{"Failure"});
}

TEST_F(VibrationTest, AHandlerAlreadyInTheSceneIsFoundRatherThanMadeAgain) {
    Load(0);
    auto* go = engine::GameObject::Create("Existing handler");
    auto* existing = go->AddComponent<VibrationHandler>();
    EXPECT_EQ(VibrationHandler::Instance(), existing);
    // The existing object has a different name, so the count would be 1 if Instance() had made its
    // own.
    EXPECT_EQ(HandlerObjects(), 0);
}

}  // namespace
