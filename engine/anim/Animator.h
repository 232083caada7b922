#pragma once
// Plays an AnimatorController on the object it sits on and the objects below it. Each frame
// (animation phase, game time) the current state's time moves on, clip events that were
// passed call the handlers registered under their function names, transitions whose
// conditions hold (and whose exit time has come) switch states, consuming the triggers
// they used, and the current state's clip is applied. Game code registers per-state
// callbacks by state name and keeps the subscriptions, which end with it:
//
//     _opened = animator->StateEntered("Open").Add([this] { OnOpened(); });
//     _started = animator->ClipEvent("OnStartAnimationFinish").Add([this] { OnStartAnimationFinish(); });
//
// A transition with a duration cross-fades: the destination's curves start from the values
// their objects had when it fired and reach the destination's own values after that many
// seconds, so an interrupted animation never jumps. The behaviours a state names in content
// (StateMachineBehaviour) are called after the StateEntered / StateExited events.
//
// Turning the component off stops the machine; turning it back on starts it again from the
// default state with default parameters unless keepStateOnDisable is set. Unknown
// parameter names and type mismatches are reported as warnings and ignored.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::anim {

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> c);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool keepStateOnDisable() const { return keepState_; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state now (its enter callbacks run on the next step).
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Name of the current state ("" before the first step or without a controller).
    std::string currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Time in the current state over its clip's length (keeps growing past 1).
    float normalizedTime() const;
    // True while a transition's cross-fade is still blending in the current state.
    bool IsInTransition() const { return blend_.state >= 0 && blend_.state == current_; }

    Event<>& StateEntered(const std::string& state) { return entered_[state]; }
    Event<>& StateExited(const std::string& state) { return exited_[state]; }
    Event<>& ClipEvent(const std::string& function) { return clipEvents_[function]; }

    // One step of dt game seconds (the animation phase calls it; tests may too).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Value {
        AnimatorParameterType type;
        int hash;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Ref<GameObject> target;
        bool warned = false;
    };
    void ResetMachine();
    void EnsureBound();
    Value* Find(int id, AnimatorParameterType type, const char* what);
    const Value* Find(int id, AnimatorParameterType type, const char* what) const;
    void Enter(int state, float normalizedTime);
    void Leave();
    void StartBlend(int state, float duration);
    void Switch(const AnimatorTransition& t);
    bool Holds(const AnimatorTransition& t, bool fromAnyState) const;
    const AnimatorTransition* NextTransition() const;
    void FireEvents(float from, float to, bool includeFrom);
    void ApplyPose();
    GameObject* Resolve(int clip, int curve);
    float StateLength() const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;
    bool keepState_ = false;
    std::vector<Value> values_;
    int current_ = -1;
    float time_ = 0;
    const AnimatorController* bound_ = nullptr;
    bool wasDisabled_ = false;
    std::map<std::string, Event<>> entered_, exited_, clipEvents_;
    std::map<std::pair<int, int>, Binding> bindings_;
    std::vector<std::string> warnedEvents_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    struct Blend {
        int state = -1;
        float elapsed = 0, duration = 0;
        std::vector<bool> has;  // per curve of the destination clip: a start value was read
        std::vector<Vector4> from;
        std::vector<Quaternion> fromRotation;
    } blend_;
};

}  // namespace engine::anim
