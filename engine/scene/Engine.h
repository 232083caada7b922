#pragma once
// One running game (or test): its scenes, clock, frame loop, timed sequences and systems.
// Engine::Current() is the engine being run; constructing an Engine makes it current, and
// destroying it restores the one before.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// The points of the frame where systems run, in frame order (docs/architecture.md).
enum class FramePhase {
    None,        // takes no part in the frame (asked for data, or run by the host)
    FixedStep,   // after every FixedUpdate of a physics step
    Input,       // before Update
    Animate,     // after coroutines and delayed calls, before LateUpdate
    Render,      // after LateUpdate
    EndOfFrame,  // after destroyed objects are gone and a pending scene load is done
};

// Where a system runs: one phase and its place among that phase's systems (lower first;
// equal places keep creation order). Stated by every system, so the frame's order never
// depends on which content happened to create a system first.
struct FrameSlot {
    FramePhase phase = FramePhase::None;
    int order = 0;
};

// A subsystem with a say in the frame (physics, UI input, animation, rendering, audio). The
// engine calls the hook of the phase its slot names, and no other.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual FrameSlot RunsAt() const = 0;
    virtual void FixedStep() {}
    virtual void Input() {}
    virtual void Animate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    ClockState& clock() { return clock_; }
    const ClockState& clock() const { return clock_; }
    SceneManager& scenes() { return *scenes_; }

    // The system of type T, created on first use; it runs at the slot it states.
    template <typename T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>());
        systemIndex_[key] = systems_.size() - 1;
        JoinPhase(*systems_.back());
        return static_cast<T&>(*systems_.back());
    }
    template <typename T>
    T* FindSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // One frame of realDeltaSeconds of real time.
    void Frame(float realDeltaSeconds);
    // Headless frames at a fixed 1/60 s.
    void RunFrames(int count, float realDeltaSeconds = 1.0f / 60.0f);
    // Runs frames until pred() holds or maxFrames pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames, float realDeltaSeconds = 1.0f / 60.0f);

    // All live components of type T in the loaded scenes, in tree order.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitObjects([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return false;
            if (auto* t = go.GetComponent<T>()) {
                found = t;
                return true;
            }
            return false;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitObjects([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return false;
            for (auto* t : go.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    GameObject* FindGameObject(const std::string& name);
    // Visits every object of the loaded scenes depth-first; stop by returning true.
    void VisitObjects(const std::function<bool(GameObject&)>& visit);

    // Coroutine and delayed-call plumbing used by Component (the scheduler is engine/time's).
    CoroutineHandle StartCoroutine(Component* owner, Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines(const Component* owner);
    void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    std::size_t runningCoroutineCount() const;

    // Lifecycle plumbing used by GameObject, Component and Object.
    void QueueDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void ActivateTree(GameObject* go);    // Awake/OnEnable for what is now active
    // Awake (once) and OnEnable for one component of an active object, each guarded; false
    // when its Awake switched the object off.
    bool ActivateComponent(Component* c);
    void DeactivateTree(GameObject* go);  // OnDisable for what is no longer active
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    // While a construction batch is open, new objects get no callbacks; closing it runs
    // Awake/OnEnable over the trees it created, in tree order.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction(const std::vector<GameObject*>& roots);
    bool constructing() const { return constructionDepth_ > 0; }

    std::int64_t NextInstanceId() { return ++lastInstanceId_; }
    // Counts layer changes of this engine's objects, so systems can tell when none happened.
    void NoteLayerChange() { ++layerChanges_; }
    std::uint64_t layerChangeCount() const { return layerChanges_; }

private:
    struct Pending {
        Object* obj;
        Ref<Object> ref;
        double at;
    };
    template <typename Hook>
    void RunHookList(std::vector<Component*>& list, Hook hook);
    void RunStarts();
    void FixedSteps();
    void RunDelayedCalls();
    void ProcessDestroyQueue();
    void AddToHookLists(Component* c);
    void RemoveFromHookLists(Component* c);
    void CompactHookLists();
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Graveyard(std::unique_ptr<Object> dead);
    // The systems of one phase in slot order. A system created during its own phase's walk
    // (first GetSystem inside a callback) joins it at once when its place is still ahead.
    struct PhaseWalk {
        std::vector<EngineSystem*> systems;
        std::size_t next = 0;  // while walking: the index of the next system to run
        bool walking = false;
    };
    void JoinPhase(EngineSystem& system);
    template <typename F>
    void RunPhase(FramePhase phase, F f) {
        PhaseWalk& walk = phases_[static_cast<std::size_t>(phase)];
        walk.walking = true;
        for (walk.next = 0; walk.next < walk.systems.size();) f(*walk.systems[walk.next++]);
        walk.walking = false;
    }

    Engine* previous_ = nullptr;
    ClockState clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, std::size_t> systemIndex_;
    PhaseWalk phases_[static_cast<std::size_t>(FramePhase::EndOfFrame) + 1];

    std::vector<Component*> startQueue_;
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    int iterating_ = 0;
    bool listsNeedCompaction_ = false;

    std::unique_ptr<Scheduler> scheduler_;

    std::vector<Pending> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int constructionDepth_ = 0;
    std::vector<GameObject*> constructionRoots_;
    std::int64_t lastInstanceId_ = 0;
    std::uint64_t layerChanges_ = 0;
    double fixedAccumulator_ = 0;
};

// Game-style shorthands on the current engine.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) { return Engine::Current().FindObjectOfType<T>(includeInactive); }
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return Engine::Current().FindObjectsOfType<T>(includeInactive); }

// Opens a construction batch for the current engine for as long as it lives.
class ConstructionBatch {
public:
    ConstructionBatch() { Engine::Current().BeginConstruction(); }
    ~ConstructionBatch() { Engine::Current().EndConstruction(roots_); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
    void AddRoot(GameObject* go) { roots_.push_back(go); }

private:
    std::vector<GameObject*> roots_;
};

}  // namespace engine
