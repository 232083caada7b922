// One pair of eyes from the real template: where LookAt puts the pupils, and what the
// eye animator does with Close, Open and Roll.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/feedback/EyeAnimationKeywords.h"
#include "game/feedback/Eyes.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;

// Holds one pair of eyes in a bare engine context, with no level around it. Animation advances
// only when a test calls ctx.Step, so checks made before a step see what the Eyes methods do on
// their own.
class EyesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/eyes.json");
        ASSERT_TRUE(prefab);
        eyes = engine::Instantiate<Eyes>(prefab);
        ASSERT_TRUE(eyes && eyes->Animator() && eyes->LeftPupil() && eyes->LeftEyeCenter());
        // Away from the origin, so that mixing up local and world positions would show in the
        // distances below.
        eyes->SetPosition({1, 2, -1.25f});
    }
    // The world position a pupil has when it looks nowhere in particular, worked out anew from the
    // eye's centre at each call.
    Vector3 LeftRest() const { return eyes->LeftEyeCenter()->position() + eyes->Offset(); }
    Vector3 RightRest() const { return eyes->RightEyeCenter()->position() + eyes->Offset(); }
    int Entered(const std::string& state) {
        auto it = entered.find(state);
        return it == entered.end() ? 0 : it->second;
    }
    // Counts entries into a state from now on, so it has to be called before the step that enters
    // the state.
    void Count(const std::string& state) {
        subscriptions.push_back(eyes->Animator()->StateEntered(state).Add([this, state] { ++entered[state]; }));
    }

    gametest::GameContext ctx;
    Eyes* eyes = nullptr;
    std::map<std::string, int> entered;
    // Members are destroyed in reverse order, so the subscriptions go before the map their
    // callbacks write to and before the engine context.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace

TEST_F(EyesTest, OffsetPutsThePupilsATenthInFrontOfTheWhitesAsTheCameraSeesThem) {
    // The face looks along +Z like the camera; the pupils sit on the camera's side.
    EXPECT_NEAR(eyes->Offset().z, -0.1f, 1e-6f);
    eyes->LookForward();
    EXPECT_NEAR(glm::distance(eyes->LeftPupil()->position(), LeftRest()), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(eyes->RightPupil()->position(), RightRest()), 0, 1e-5f);
}

struct LookSpeedCase {
    float lookSpeed;
    float fractionMoved;  // of the way from the rest point to the target, after one LookAt
};

class EyesLookSpeedTest : public EyesTest, public ::testing::WithParamInterface<LookSpeedCase> {};

TEST_P(EyesLookSpeedTest, OneLookAtMovesThePupilsTheClampedFractionOfTheWay) {
    eyes->LookForward();
    eyes->SetLookSpeed(GetParam().lookSpeed);
    // After LookForward the pupil is at its rest point, so the whole way to the target is 0.05
    // along x.
    const Vector3 start = eyes->LeftPupil()->position();
    // A target 0.05 to the right of the left eye: within reach, so the target is exact.
    const Vector3 target = eyes->LeftEyeCenter()->position() + Vector3(0.05f, 0, 0);
    eyes->LookAt(target);
    // The target lies at the depth of the eye's centre, but the expected point keeps the rest
    // point's depth: only the sideways part counts. With a speed of 0.25 the pupil moves 0.25 x
    // 0.05 = 0.0125 to the right.
    const Vector3 expected = start + (LeftRest() + Vector3(0.05f, 0, 0) - start) * GetParam().fractionMoved;
    EXPECT_NEAR(glm::distance(eyes->LeftPupil()->position(), expected), 0, 1e-5f);
}

// The two ends of the range, one value inside it and one beyond each end: -2 acts as 0 and 7 acts
// as 1.
INSTANTIATE_TEST_SUITE_P(Speeds, EyesLookSpeedTest,
                         ::testing::Values(LookSpeedCase{0, 0}, LookSpeedCase{1, 1}, LookSpeedCase{0.25f, 0.25f},
                                           LookSpeedCase{-2, 0}, LookSpeedCase{7, 1}));

TEST_F(EyesTest, AFarTargetMovesEachPupilAtMostTheInnerRadiusWithinTheFacePlane) {
    eyes->SetLookSpeed(1);
    const float radius = eyes->InnerRadius();
    // With a look speed of 1 each LookAt goes all the way, so no target depends on where the one
    // before left the pupils. The eyes sit at (1, 2, -1.25), which puts these targets far to the
    // right, below, up to the left and straight ahead.
    for (const Vector3 target : {Vector3(40, 2, -1.25f), Vector3(1, -30, 5), Vector3(-3, 9, -20), Vector3(1, 2, -50)}) {
        eyes->LookAt(target);
        for (auto [pupil, rest] : {std::pair{eyes->LeftPupil(), LeftRest()}, std::pair{eyes->RightPupil(), RightRest()}}) {
            const Vector3 moved = pupil->position() - rest;
            EXPECT_LE(glm::length(moved), radius + 1e-5f);
            EXPECT_NEAR(moved.z, 0, 1e-5f) << "the pupil never leaves the face plane";
        }
    }
    // Straight ahead of the face (along its normal) there is nothing to turn towards.
    eyes->LookAt(eyes->LeftEyeCenter()->position() + Vector3(0, 0, -50));
    // The direction to this target has no part within the face plane, so there is no length to
    // scale to the radius and the pupil has to end up at rest.
    EXPECT_NEAR(glm::distance(eyes->LeftPupil()->position(), LeftRest()), 0, 1e-5f);
}

TEST_F(EyesTest, PupilsAreNotSteeredWhileAnAnimationRuns) {
    eyes->LookForward();
    eyes->SetLookSpeed(1);
    eyes->Close();
    // Close marks the eyes as animated at once, before the animator has had a frame.
    EXPECT_TRUE(eyes->IsAnimated());
    const Vector3 before = eyes->LeftPupil()->position();
    eyes->LookAt({30, 2, -1.25f});
    // Compared exactly, as LookAt must not write to the pupil at all here.
    EXPECT_EQ(eyes->LeftPupil()->position(), before);
    eyes->Open();
    // Open frees the pupils without a step too, so the same LookAt now takes effect.
    EXPECT_FALSE(eyes->IsAnimated());
    eyes->LookAt({30, 2, -1.25f});
    EXPECT_GT(eyes->LeftPupil()->position().x, before.x);
}

TEST_F(EyesTest, InitTintsBothLidsAndShutsTheEyesAtOnce) {
    const engine::Color color(0.2f, 0.4f, 0.6f, 1);
    ctx.Step();  // the eyes are open by default
    EXPECT_EQ(eyes->Animator()->currentStateName(), "Opened");
    // The lid closes by the scale of its parent, not of the lid mesh itself, so the parent is what
    // gets measured.
    engine::Transform* lid = eyes->LeftEyeLid()->transform()->parent();
    const float openLid = lid->localScale().y;
    eyes->Init(color);
    eyes->Close();  // as the shower does right after Init
    EXPECT_EQ(eyes->LeftEyeLid()->material()->color(), color);
    EXPECT_EQ(eyes->RightEyeLid()->material()->color(), color);
    ctx.Step();
    EXPECT_EQ(eyes->Animator()->currentStateName(), "Closed");
    EXPECT_FALSE(eyes->Animator()->IsInTransition()) << "forced shut: no fade";
    EXPECT_GT(lid->localScale().y, openLid);
    // A y scale of 1 is the fully shut lid; the open one is squashed to less.
    EXPECT_FLOAT_EQ(lid->localScale().y, 1);
}

TEST_F(EyesTest, ShutEyesSwitchTheirAnimatorOffAndOpenWhenAskedAgain) {
    eyes->Init({1, 0, 0, 1});
    eyes->Close();
    ctx.Step(40);
    EXPECT_FALSE(eyes->Animator()->enabled()) << "nothing moves on shut eyes";
    EXPECT_TRUE(eyes->IsClosed());
    // The animator is off by now and would not advance by itself, so Open has to switch it on
    // again for the steps below to reach the open state.
    eyes->Open();
    ctx.Step(30);
    EXPECT_TRUE(eyes->Animator()->enabled());
    EXPECT_EQ(eyes->Animator()->currentStateName(), "Opened");
    EXPECT_FALSE(eyes->IsClosed());
}

TEST_F(EyesTest, RollTwicePlaysTwoRollsThenTheEyesAreFreeAgain) {
    Count("Roll");
    Count("Opened");
    ctx.Step();
    eyes->Roll(2);
    EXPECT_TRUE(eyes->IsAnimated());
    ctx.Step();
    EXPECT_EQ(Entered("Roll"), 1);
    // RollCount holds the rolls still to come: Roll(2) asks for two, entering the first leaves 1
    // and entering the second leaves 0.
    EXPECT_EQ(eyes->Animator()->GetInteger(EyeAnimationKeywords::RollCount), 1);
    EXPECT_TRUE(eyes->IsAnimated()) << "still animated during the first roll";
    ASSERT_TRUE(ctx.StepUntil([&] { return Entered("Roll") == 2; }, 60));
    EXPECT_FALSE(eyes->IsAnimated()) << "the second roll lets the pupils follow again";
    ASSERT_TRUE(ctx.StepUntil([&] { return eyes->Animator()->IsInState("Opened"); }, 60));
    // Still two after the return to the open state: no third roll was started on the way.
    EXPECT_EQ(Entered("Roll"), 2);
    EXPECT_EQ(eyes->Animator()->GetInteger(EyeAnimationKeywords::RollCount), 0);
}
