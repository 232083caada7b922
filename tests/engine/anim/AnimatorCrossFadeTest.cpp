/*
 * Steps a small lid animator by hand to pin down timed blends between states, enter and exit
 * behaviours, and the rejection of bad controller content. The fixture parses one controller from
 * kLid and gives it to an animator whose child Lid is moved by the clips, so the lid's scale and
 * rotation show how far a blend has gone. Behaviours are named in the JSON and not held by the
 * tests, so they report through a log shared by the whole program. No test runs engine frames:
 * Step alone moves time on, which keeps the blend fractions exact.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/ContentError.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;
using namespace engine::anim;
using Json = nlohmann::json;

namespace {

// Behaviours are made from their names, so a test has no pointer to one and reads this log
// instead. It outlives a single test, so SetUp has to clear it.
std::vector<std::string>& BehaviourLog() {
    static std::vector<std::string> log;
    return log;
}

// Counts its own visits, so the log shows whether each animator has its own instance.
class CountingBehaviour : public StateMachineBehaviour {
public:
    // The count goes up before it is written, so the first visit logs 1 and the exit that ends it
    // logs the same number.
    void OnStateEnter(Animator& a) override { BehaviourLog().push_back(a.gameObject()->name() + " enter " + std::to_string(++visits)); }
    void OnStateExit(Animator& a) override { BehaviourLog().push_back(a.gameObject()->name() + " exit " + std::to_string(visits)); }
    int visits = 0;
};

// Disables the animator from inside its own step, while a transition is still being carried out.
class SwitchOffBehaviour : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& a) override { a.SetEnabled(false); }
};

}  // namespace

// Makes both classes known under the names kLid lists in "behaviours". Parse rejects a name that
// is not registered, as the last test shows.
TUBULA_REGISTER_STATE_BEHAVIOUR(CountingBehaviour)
TUBULA_REGISTER_STATE_BEHAVIOUR(SwitchOffBehaviour)

namespace {

// A lid that closes on "Closed" and opens again, with 0.2 s cross-fades, and a "Nap" state
// that switches the animator off when it is left.
const char* kLid = R"({
  "parameters": [{"name": "Closed", "type": "Bool"}, {"name": "Nap", "type": "Trigger"}],
  "defaultState": "Open",
  "states": [
    {"name": "Open", "clip": "open", "behaviours": ["CountingBehaviour"],
     "transitions": [{"to": "Shut", "duration": 0.2, "conditions": [{"parameter": "Closed", "mode": "If"}]},
                     {"to": "Nap", "conditions": [{"parameter": "Nap", "mode": "If"}]}]},
    {"name": "Shut", "clip": "shut",
     "transitions": [{"to": "Open", "duration": 0.2, "conditions": [{"parameter": "Closed", "mode": "IfNot"}]}]},
    {"name": "Nap", "clip": "shut", "behaviours": ["SwitchOffBehaviour"],
     "transitions": [{"to": "Shut", "hasExitTime": true, "exitTime": 0}]}
  ],
  "clips": [
    {"name": "open", "length": 1, "curves": [
      {"path": "Lid", "property": "scale", "keys": [{"time": 0, "value": [1, 0, 1]}]},
      {"path": "Lid", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "shut", "length": 1, "curves": [
      {"path": "Lid", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
      {"path": "Lid", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 90]}]}]}
  ]})";

class LidAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        BehaviourLog().clear();
        controller = AnimatorController::Parse(Json::parse(kLid), "lid.json");
        animator = Make("Eye");
        lid = animator->transform()->Find("Lid");
    }
    // The child must be called Lid, since the curves find their target by that path. All animators
    // made here share one controller, so anything kept per animator has to live outside it.
    Animator* Make(const std::string& name) {
        auto* go = GameObject::Create(name);
        GameObject::Create("Lid", go->transform());
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    float LidY() const { return lid->localScale().y; }

    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    Transform* lid = nullptr;
};

}  // namespace

TEST_F(LidAnimator, ATransitionWithADurationBlendsFromThePoseItLeft) {
    animator->Step(0.1f);
    EXPECT_FLOAT_EQ(LidY(), 0);
    animator->SetBool("Closed", true);
    animator->Step(0.05f);  // fires; the blend starts at 0
    EXPECT_EQ(animator->currentStateName(), "Shut");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(LidY(), 0, 1e-5f);
    // 0.1 of 0.2 s gives a weight of 0.5: scale y goes from 0 to 0.5 and the angle from 0 to 45 of
    // its 90 degrees.
    animator->Step(0.1f);  // half of 0.2 s
    EXPECT_NEAR(LidY(), 0.5f, 1e-5f);
    EXPECT_NEAR(lid->localEulerAngles().z, 45, 1e-3f);  // rotations turn the short way, evenly
    // The blend has now had its full 0.2 s, so the transition is over and only the shut pose is
    // left.
    animator->Step(0.1f);
    EXPECT_NEAR(LidY(), 1, 1e-5f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(LidAnimator, AnInterruptedBlendStartsTheNextOneWhereTheLidIs) {
    animator->Step(0.1f);
    animator->SetBool("Closed", true);
    animator->Step(0.05f);
    // 0.15 of 0.2 s is a weight of 0.75, so the lid is caught between the two clips' poses.
    animator->Step(0.15f);  // three quarters closed
    ASSERT_NEAR(LidY(), 0.75f, 1e-5f);
    animator->SetBool("Closed", false);
    animator->Step(0.05f);  // back to Open: no jump to either end
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_NEAR(LidY(), 0.75f, 1e-5f);
    // Half of the new blend takes the lid from 0.75 towards 0, to 0.375. Starting from the full
    // shut pose would give 0.5 instead.
    animator->Step(0.1f);
    EXPECT_NEAR(LidY(), 0.375f, 1e-5f);
}

TEST_F(LidAnimator, PlayJumpsWithoutBlending) {
    animator->Step(0.1f);
    animator->SetBool("Closed", true);
    animator->Step(0.05f);
    // Closed has to be cleared before Play, or Open would leave for Shut again in the next step.
    animator->SetBool("Closed", false);
    animator->Play("Open");
    animator->Step(0.01f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(LidY(), 0);
}

TEST_F(LidAnimator, EachAnimatorHasItsOwnBehavioursCalledOnEnterAndExit) {
    Animator* other = Make("Other");
    animator->Step(0.1f);
    other->Step(0.1f);
    animator->SetBool("Closed", true);
    animator->Step(0.1f);
    animator->SetBool("Closed", false);
    animator->Step(0.1f);
    // A shared instance would have logged "Other enter 2". Shut has no behaviour, so it adds no
    // lines, and Other never leaves Open, so it has no exit. The second "Eye enter" comes although
    // the blend to Shut was cut short.
    EXPECT_EQ(BehaviourLog(), (std::vector<std::string>{"Eye enter 1", "Other enter 1", "Eye exit 1", "Eye enter 2"}));
}

TEST_F(LidAnimator, ABehaviourThatSwitchesTheAnimatorOffEndsTheStep) {
    animator->Step(0.1f);
    animator->SetTrigger("Nap");
    // Nap's exit time of 0 lets it be left within the same step. Closed is false, so a machine
    // that went on would also pass from Shut back to Open; ending in Shut proves that the step
    // stopped.
    animator->Step(0.1f);  // Open -> Nap -> (leaving Nap switches off) Shut, and no further
    EXPECT_EQ(animator->currentStateName(), "Shut");
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(LidY(), 1);  // the state it stopped in still shows its pose
}

// Each JSON text has a single fault, and the error text must hold the full path to it. The second
// case has an exit time so that only its duration is wrong.
TEST(AnimatorController, UnknownBehavioursAndNegativeDurationsAreContentErrors) {
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"states": [{"name": "A", "behaviours": ["NoSuchBehaviour"]}]})", "AnimatorController.states[0].behaviours[0]"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "hasExitTime": true, "duration": -1}]}]})",
         "AnimatorController.states[0].transitions[0].duration"},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::Parse(Json::parse(c.json), "bad.json");
            // Reached only when Parse accepts the content.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}
