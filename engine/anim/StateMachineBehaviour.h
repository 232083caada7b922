#pragma once
// Code that an animator state carries, named in the controller's content:
//
//     {"name": "Roll", "clip": "roll", "behaviours": ["EyeRollAnimationBehaviour"], ...}
//
// Each Animator makes its own instance of every behaviour its states name (so a behaviour
// may keep per-animator state) and calls it when the state is entered and left, right after
// the animator's StateEntered / StateExited events. The callbacks run inside Animator::Step
// or Animator::Play; a behaviour may set parameters or switch the animator off.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}
};

class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    template <typename T>
    static void Register(const std::string& name) {
        Entries()[name] = [] { return std::make_unique<T>(); };
    }
    static bool Has(const std::string& name);
    // A new instance of the named behaviour; null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Factory>& Entries();
};

// Registers T under its name at static-initialisation time:
//   TUBULA_REGISTER_STATE_BEHAVIOUR(EyeRollAnimationBehaviour)
#define TUBULA_REGISTER_STATE_BEHAVIOUR(Type)                                                    \
    namespace {                                                                                \
    [[maybe_unused]] const bool tubulaBehaviourRegistered_##Type##_ =                          \
        (::engine::anim::StateMachineBehaviourRegistry::Register<Type>(#Type), true);          \
    }

}  // namespace engine::anim
