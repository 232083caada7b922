#pragma once
// An animation state machine as content describes it (a JSON asset of type
// "AnimatorController"): parameters, states that each play a clip, transitions between
// them on parameter conditions and/or when the state's clip reaches an exit time (a
// transition may cross-fade over "duration" seconds), transitions from any state, and the
// StateMachineBehaviours each state carries. Checked when loaded: a mistake is a ContentError naming
// the file and the field ("AnimatorController.states[1].transitions[0].to").
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Playing", "type": "Bool"}],
//    "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "clip": "hidden",
//                "transitions": [{"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
//               {"name": "Shown", "clip": "show", "behaviours": ["PromptShownBehaviour"]}],
//    "anyStateTransitions": [],
//    "clips": [{"name": "show", "length": 0.4, "loop": false,
//               "curves": [{"path": "Panel", "property": "alpha", "ease": "OutQuad",
//                           "keys": [{"time": 0, "value": [0]}, {"time": 0.4, "value": [1]}]}],
//               "events": [{"time": 0.4, "function": "OnShown"}]}]}
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Asset.h"

namespace engine::anim {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Reflect(FieldVisitor& v);
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved
    void Reflect(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float offset = 0;    // normalized start time in the destination
    // Seconds over which the destination's pose blends in from the pose the objects had
    // when the transition fired (0: the destination's pose at once).
    float duration = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
    int toIndex = -1;  // resolved
    void Reflect(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the state animates nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    // Names of StateMachineBehaviours this state carries, called in this order.
    std::vector<std::string> behaviours;
    int clipIndex = -1;  // resolved
    void Reflect(FieldVisitor& v);
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<AnimationClip> clips;

    // Reads and checks a controller; throws ContentError naming `file` and the field.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& json, const std::string& file);
    // Reads a file from disk; null (with the error logged) when it is missing or bad.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);

    int defaultStateIndex() const { return defaultIndex_; }
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    const AnimationClip* ClipOf(int stateIndex) const;

    void Reflect(FieldVisitor& v) override;
    void OnAfterDeserialize() override;  // checks and resolves names; throws ContentError

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    void CheckTransition(AnimatorTransition& t, const std::string& field);
    std::string sourceFile_;
    int defaultIndex_ = 0;
};

}  // namespace engine::anim
