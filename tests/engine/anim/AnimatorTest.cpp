#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::anim;
using Json = nlohmann::json;

namespace {

// Builds an absolute path from the source directory given at compile time, so the tests do not
// depend on the directory they are run from.
std::string ContentPath(const std::string& p) { return std::string(TUBULA_SOURCE_DIR) + "/content/" + p; }

// A prompt that shows on "Show", hides on "Hide", and shakes on "Shake" from any state.
class PromptAnimator : public ::testing::Test {
protected:
    // Handles of the callbacks added in SetUp, held for the whole test. Being declared first, they
    // are destroyed last, after the engine and the log.
    std::vector<engine::Subscription> subscriptions;
    // The callbacks are added before any frame runs, so the log also has the entry into the
    // default state. If the controller cannot be loaded, the fatal assertion ends SetUp and the
    // test body is not run.
    void SetUp() override {
        controller = AnimatorController::LoadFile(ContentPath("ui/animators/prompt.json"));
        ASSERT_TRUE(controller);
        root = GameObject::Create("Prompt");
        root->AddComponent<ui::RectTransform>();
        panel = ui::RectTransform::Create("Panel", root->transform());
        group = panel->gameObject()->AddComponent<ui::CanvasGroup>();
        image = panel->gameObject()->AddComponent<ui::Image>();
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        // The lambdas copy only the pointer s, which stays good because it points to a string
        // literal.
        for (const char* s : {"Hidden", "Showing", "Shown", "Hiding", "Shake"}) {
            subscriptions.push_back(animator->StateEntered(s).Add([this, s] { log.push_back(std::string("enter ") + s); }));
            subscriptions.push_back(animator->StateExited(s).Add([this, s] { log.push_back(std::string("exit ") + s); }));
        }
    }
    // 20 frames are one second of game time.
    void Run(int frames) { engine.RunFrames(frames, 0.05f); }

    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    GameObject* root = nullptr;
    ui::RectTransform* panel = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::Image* image = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// A trigger that stayed set could start Showing again later and add lines to the log, so the exact
// log at the end proves that it was used once. It also fixes the order: the old state's exit comes
// before the new state's entry.
TEST_F(PromptAnimator, ATriggerFiresOneTransitionAndIsConsumed) {
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    animator->SetTrigger("Show");
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Showing");
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
    // Showing goes on to Shown at its exit time; the used trigger does not show it again.
    Run(20);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Hidden", "exit Hidden", "enter Showing", "exit Showing", "enter Shown"}));
}

TEST_F(PromptAnimator, ATriggerWaitsUntilAStateUsesIt) {
    Run(1);
    animator->SetTrigger("Hide");  // Hidden has no transition on Hide
    Run(5);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_TRUE(animator->IsTriggerSet("Hide"));
    // A waiting Hide would otherwise be used as soon as the prompt reached Shown, and the last
    // check would find it hidden or on its way there.
    animator->ResetTrigger("Hide");
    animator->SetTrigger("Show");
    Run(20);
    EXPECT_EQ(animator->currentStateName(), "Shown");
}

// Each Run(20) is long enough for the prompt to pass through Showing or Hiding and come to rest
// before the next trigger is set.
TEST_F(PromptAnimator, EnterAndExitCallbacksRunOncePerVisit) {
    Run(1);
    for (int visit = 0; visit < 2; ++visit) {
        animator->SetTrigger("Show");
        Run(20);
        animator->SetTrigger("Hide");
        Run(20);
    }
    auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    EXPECT_EQ(count("enter Shown"), 2);
    EXPECT_EQ(count("exit Shown"), 2);
    // Hidden has one more entry than exits because the machine starts there and is there again at
    // the end.
    EXPECT_EQ(count("enter Hidden"), 3);  // the start and two returns
    EXPECT_EQ(count("exit Hidden"), 2);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
}

TEST_F(PromptAnimator, ClipsInterpolateKeysAndAnyStateTransitionsInterrupt) {
    Run(1);
    animator->SetTrigger("Show");
    Run(1);  // enters Showing at time 0
    Run(4);  // 0.2 s of a 0.4 s fade with an out-quad curve, and a linear colour
    // At half time the out-quad curve gives 1 - 0.5 * 0.5 = 0.75, while the linear colour is at
    // 0.5. The two values differ, so each curve must be using its own ease.
    EXPECT_NEAR(group->alpha(), Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->transform()->localScale().x, 0.9f, 1e-4f);
    // Set while Showing is only half done, so the change to Shake cannot have waited for its exit
    // time.
    animator->SetTrigger("Shake");
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Shake");
}

TEST_F(PromptAnimator, ClipEventsCallTheRegisteredMethodOncePerPass) {
    int shown = 0;
    auto countShown = animator->ClipEvent("OnShown").Add([&] { ++shown; });
    Run(1);
    animator->SetTrigger("Show");
    Run(30);
    EXPECT_EQ(shown, 1);
    // The looping shake calls its event on every loop.
    int ticks = 0;
    auto countTicks = animator->ClipEvent("OnShakeTick").Add([&] { ++ticks; });
    animator->SetTrigger("Shake");
    Run(1);
    Run(9);  // 0.45 s of a 0.2 s loop with its event at 0.1 s: at 0.1 and 0.3
    EXPECT_EQ(ticks, 2);
}

// The fixture adds no receiver for OnShown. The prompt is shown twice, so the event comes up
// twice, but the report must appear once and not fill the log.
TEST_F(PromptAnimator, AnEventWithNoReceiverIsReportedOnce) {
    LogCapture capture;
    Run(1);
    animator->SetTrigger("Show");
    Run(30);
    animator->SetTrigger("Hide");
    Run(30);
    animator->SetTrigger("Show");
    Run(30);
    EXPECT_EQ(capture.Count("\"OnShown\""), 1u);
}

TEST_F(PromptAnimator, DisablingStopsTheMachineAndEnablingStartsItAfresh) {
    Run(1);
    animator->SetBool("Pulse", true);
    animator->SetTrigger("Show");
    // The first frame enters Showing and the second plays 0.05 s of it, so the fade is under way
    // when the animator is switched off.
    Run(2);
    ASSERT_EQ(animator->currentStateName(), "Showing");
    animator->SetEnabled(false);
    float alpha = group->alpha();
    // One second would be enough to finish the fade, so an unchanged alpha shows that nothing ran.
    Run(20);
    EXPECT_EQ(animator->currentStateName(), "Showing");
    EXPECT_FLOAT_EQ(group->alpha(), alpha);
    animator->SetEnabled(true);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    // The restart puts parameters back to their defaults as well, so a caller has to set them
    // again after enabling.
    EXPECT_FALSE(animator->GetBool("Pulse"));
}

// No frame has run yet, so parameters can be read and set before the machine has entered a state.
// A wrong name or type is logged and the call returns as usual.
TEST_F(PromptAnimator, ParameterMistakesAreWarningsNotCrashes) {
    LogCapture capture;
    animator->SetTrigger("NoSuchTrigger");
    animator->SetFloat("Show", 2.0f);  // a trigger, not a float
    EXPECT_EQ(animator->GetInteger("Count"), 0);
    animator->SetInteger("Count", 3);
    // Reads by hash the value that was set by name; both lead to the same parameter.
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Count")), 3);
    EXPECT_TRUE(capture.Contains("NoSuchTrigger") || capture.Contains("does not exist"));
    EXPECT_TRUE(capture.Contains("SetFloat on a trigger parameter"));
}

// The database takes a path relative to its root. Comparing the number of states with the
// fixture's copy shows that the same content was parsed.
TEST_F(PromptAnimator, ControllersLoadThroughTheAssetDatabase) {
    AssetDatabase db(std::string(TUBULA_SOURCE_DIR) + "/content");
    auto loaded = db.Load<AnimatorController>("ui/animators/prompt.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->states.size(), controller->states.size());
}

// Drives a three-state machine through Equals, Greater and an exit time. No defaultState is given,
// and the machine starts in A, the first one listed.
TEST(AnimatorConditions, IntAndFloatParametersDriveTransitions) {
    Engine engine;
    const Json json = Json::parse(R"({
      "parameters": [{"name": "Stage", "type": "Int"}, {"name": "Speed", "type": "Float", "defaultFloat": 0.5}],
      "states": [
        {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Stage", "mode": "Equals", "threshold": 2}]}]},
        {"name": "B", "transitions": [{"to": "C", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
        {"name": "C", "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 2}]}
      ]})");
    auto* go = GameObject::Create("M");
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimatorController::Parse(json, "machine.json"));
    a->Step(0.1f);
    a->SetInteger("Stage", 1);
    a->Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "A");
    a->SetInteger("Stage", 2);
    // Moves to B and stays: a step can go through several transitions, but Speed is still 0.5 and
    // the next one needs more than 1.
    a->Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "B");
    a->Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "B");  // default speed 0.5 is not above 1
    a->SetFloat("Speed", 1.5f);
    a->Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "C");
    // The exit time counts in clip lengths, so 2 means 2.0 s here. 1.5 s is short of that, and the
    // 0.6 s below brings it to 2.1.
    a->Step(1.5f);
    EXPECT_EQ(a->currentStateName(), "C");  // a state without a clip lasts one second
    // Lowered first so that the chain ends in B. With Speed still 1.5, the same step would go on
    // from B to C.
    a->SetFloat("Speed", 0.2f);
    a->Step(0.6f);
    EXPECT_EQ(a->currentStateName(), "B");  // back to A at 2.0, then on to B at once (Stage is still 2)
}

TEST(AnimatorController, BadContentNamesTheFileAndTheField) {
    // The field must match exactly, while the problem needs only to be part of the message, so the
    // wording around it can change.
    struct Case {
        const char* json;
        const char* field;
        const char* problem;
    };
    // Each text is meant to fail in one place only. Paths use indexes from zero, so the second of
    // two states named A is reported as states[1].name. Misspelt keys and property names are
    // errors too, and are not ignored.
    const Case cases[] = {
        {R"({"states": []})", "AnimatorController.states", "at least one state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
         "AnimatorController.states[0].transitions[0].to", "unknown state \"B\""},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "AnimatorController.states[0].clip", "unknown clip"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "AnimatorController.states[0].transitions[0]",
         "conditions or an exit time"},
        {R"({"parameters": [{"name": "Go", "type": "Trigger"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "Greater"}]}]}]})",
         "AnimatorController.states[0].transitions[0].conditions[0].mode", "does not suit"},
        {R"({"parameters": [{"name": "Go", "type": "Trgger"}], "states": [{"name": "A"}]})",
         "AnimatorController.parameters[0].type", ""},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": [{"name": "c", "curves": [{"property": "alhpa", "keys": [{"time": 0, "value": [1]}]}]}]})",
         "AnimatorController.clips[0].curves[0].property", "unknown property \"alhpa\""},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": [{"name": "c", "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1]}]}]}]})",
         "AnimatorController.clips[0].curves[0].keys[0].value", "needs 3 numbers"},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": [{"name": "c", "length": 0}]})",
         "AnimatorController.clips[0].length", "more than 0"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "AnimatorController.defaultState", "unknown state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "AnimatorController.states[1].name", "defined twice"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "AnimatorController.states[0].speed", "expected a number"},
        {R"({"states": [{"name": "A"}], "transitons": []})", "AnimatorController.transitons", ""},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::Parse(Json::parse(c.json), "ui/animators/bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            // The file name is just the label passed to Parse, which reads nothing from disk; it
            // is carried into the error so that the log can name the source.
            EXPECT_EQ(e.file(), "ui/animators/bad.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.problem()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

// Covers both failures of LoadFile, a file that does not parse and one that does not exist.
// Callers get null in both cases and the log names the file.
TEST(AnimatorController, AnUnreadableFileIsLoggedAndGivesNothing) {
    LogCapture capture;
    auto dir = std::filesystem::path(::testing::TempDir()) / "tubula-animators";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before LoadFile opens it.
    std::ofstream(dir / "broken.json") << "{\"states\": [";
    EXPECT_EQ(AnimatorController::LoadFile((dir / "broken.json").string()), nullptr);
    EXPECT_TRUE(capture.Contains("broken.json"));
    EXPECT_TRUE(capture.Contains("JSON syntax error"));
    EXPECT_EQ(AnimatorController::LoadFile((dir / "absent.json").string()), nullptr);
    EXPECT_TRUE(capture.Contains("absent.json"));
}
