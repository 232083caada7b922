#include "engine/scene/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}
// The running engine and its clock are made current together.
void MakeCurrent(Engine* e) {
    CurrentSlot() = e;
    Time::SetCurrentClock(e ? &e->clock() : nullptr);
}

// Slack when counting whole fixed steps in the accumulated time, so rounding never drops one.
constexpr double kFixedStepSlack = 1e-7;
// Slack when deciding whether a delayed destroy is due.
constexpr double kDestroySlack = 1e-9;
// OnDestroy handlers may destroy more; that many rounds of it are handled in one frame.
constexpr int kMaxDestroyPasses = 8;

const char* HookName(int slot) {
    // The order must match the slot numbers in RunHookList and hookSlot_: 0 fixed, 1 update, 2
    // late.
    static const char* names[] = {"FixedUpdate", "Update", "LateUpdate"};
    return names[slot];
}

}  // namespace

Engine::Engine() : previous_(CurrentSlot()) {
    // Made current before the scheduler and scenes are built, so Engine::Current() already returns
    // this engine while they are constructed.
    MakeCurrent(this);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    Engine* saved = CurrentSlot();
    MakeCurrent(this);
    // Quit as a player would: everything gets its OnDisable/OnDestroy while systems still exist.
    for (Scene* scene : {&scenes_->GetActiveScene(), &scenes_->persistentScene()}) {
        while (!scene->roots_.empty()) DestroyGameObjectNow(scene->roots_.back().get());
    }
    scheduler_.reset();  // the sequences' frames go before the objects they may point at
    graveyard_.clear();
    scenes_.reset();
    for (PhaseWalk& walk : phases_) walk.systems.clear();
    systems_.clear();
    MakeCurrent((saved == this) ? previous_ : saved);
}

Engine& Engine::Current() {
    Engine* e = CurrentSlot();
    if (!e) throw InvalidOperationException("No engine is running");
    return *e;
}
Engine* Engine::TryCurrent() { return CurrentSlot(); }

// ---- frame -------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
    Engine* saved = CurrentSlot();
    MakeCurrent(this);
    if (realDelta < 0) realDelta = 0;
    float capped = std::min(realDelta, clock_.maximumDeltaTime);
    clock_.frameCount++;
    clock_.unscaledDeltaTime = capped;
    clock_.deltaTime = capped * clock_.timeScale;
    clock_.unscaledTime += capped;
    clock_.time += clock_.deltaTime;

    RunStarts();
    FixedSteps();
    RunPhase(FramePhase::Input, [](EngineSystem& s) { s.Input(); });
    RunHookList(updates_, [](Component* c) { c->Update(); });
    scheduler_->ResumeDue(false);
    RunDelayedCalls();
    RunPhase(FramePhase::Animate, [](EngineSystem& s) { s.Animate(); });
    RunHookList(lateUpdates_, [](Component* c) { c->LateUpdate(); });
    RunPhase(FramePhase::Render, [](EngineSystem& s) { s.Render(); });
    ProcessDestroyQueue();
    scenes_->ProcessPendingLoad();
    graveyard_.clear();
    RunPhase(FramePhase::EndOfFrame, [](EngineSystem& s) { s.EndOfFrame(); });
    MakeCurrent(saved);
}

void Engine::JoinPhase(EngineSystem& system) {
    const FrameSlot slot = system.RunsAt();
    if (slot.phase == FramePhase::None) return;
    PhaseWalk& walk = phases_[static_cast<std::size_t>(slot.phase)];
    auto at = std::upper_bound(walk.systems.begin(), walk.systems.end(), slot.order,
                               [](int order, const EngineSystem* s) { return order < s->RunsAt().order; });
    const auto index = static_cast<std::size_t>(at - walk.systems.begin());
    walk.systems.insert(at, &system);
    // Behind the walk's position it has missed this frame's turn; ahead of it, it runs now.
    if (walk.walking && index < walk.next) ++walk.next;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

// The predicate is tested before each frame and once more after the last, so maxFrames of 0 still
// tests it once.
bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Frame(dt);
    }
    return pred();
}

void Engine::RunStarts() {
    // A Start may enable further components. They land in the emptied startQueue_ and are started
    // by the next round of this loop, still in the same frame.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            // Destroying a component nulls its entry in startQueue_. One destroyed after the swap
            // is still in the batch, but its memory is in the graveyard, so IsAlive below can be
            // read.
            if (!c) continue;
            // Cleared even when Start is then skipped, so that a component disabled while waiting
            // is queued again by its next EnableComponent.
            c->inStartQueue_ = false;
            if (!c->IsAlive() || c->started_ || !c->liveEnabled_) continue;
            // Set before the call, so a Start that throws, or that disables and re-enables its
            // component, is not run twice.
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::FixedSteps() {
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    while (fixedAccumulator_ + kFixedStepSlack >= step) {
        fixedAccumulator_ -= step;
        clock_.inFixedStep = true;
        clock_.fixedTime += step;
        RunHookList(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
        RunPhase(FramePhase::FixedStep, [](EngineSystem& s) { s.FixedStep(); });
        scheduler_->ResumeDue(true);
        clock_.inFixedStep = false;
    }
}

template <typename Hook>
void Engine::RunHookList(std::vector<Component*>& list, Hook hook) {
    // The slot is found from the list's address and serves only to name the hook in an error
    // report.
    const int slot = &list == &fixedUpdates_ ? 0 : &list == &updates_ ? 1 : 2;
    // A counter rather than a flag: if a callback starts another pass, the inner one must not
    // compact the lists while the outer one still indexes them.
    ++iterating_;
    const std::size_t n = list.size();  // components added during the pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh by index, because a callback that enables a component can grow the vector
        // and move its storage.
        Component* c = list[i];
        if (!c || !c->started_ || !c->liveEnabled_) continue;
        Guarded(c, HookName(slot), [&] { hook(c); });
    }
    --iterating_;
    CompactHookLists();
}

void Engine::CompactHookLists() {
    // Removals during a pass only null their slot; the lists close up once no pass runs.
    if (iterating_ > 0 || !listsNeedCompaction_) return;
    listsNeedCompaction_ = false;
    int s = 0;
    for (auto* l : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        std::erase(*l, nullptr);
        // Closing the gaps shifts entries, so the stored positions are rewritten: in [A, null, B],
        // B goes from slot 2 to slot 1. A stale slot would make RemoveFromHookLists null another
        // component's entry.
        for (std::size_t i = 0; i < l->size(); ++i) (*l)[i]->hookSlot_[s] = static_cast<int>(i);
        ++s;
    }
}

void Engine::AddToHookLists(Component* c) {
    std::vector<Component*>* lists[] = {&fixedUpdates_, &updates_, &lateUpdates_};
    const unsigned bits[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int s = 0; s < 3; ++s) {
        // A slot of 0 or more means the component is already listed; adding it again would call
        // its hook twice per pass.
        if (!(c->hooks_ & bits[s]) || c->hookSlot_[s] >= 0) continue;
        c->hookSlot_[s] = static_cast<int>(lists[s]->size());
        lists[s]->push_back(c);
    }
}

void Engine::RemoveFromHookLists(Component* c) {
    std::vector<Component*>* lists[] = {&fixedUpdates_, &updates_, &lateUpdates_};
    for (int s = 0; s < 3; ++s) {
        int slot = c->hookSlot_[s];
        if (slot < 0) continue;
        (*lists[s])[static_cast<std::size_t>(slot)] = nullptr;
        // With the slot at -1 a repeated removal does nothing, which lets the destroy paths call
        // this after DisableComponent already has.
        c->hookSlot_[s] = -1;
        listsNeedCompaction_ = true;
    }
    CompactHookLists();
}

// ---- lifecycle ---------------------------------------------------------------------------

void Engine::EnableComponent(Component* c) {
    c->liveEnabled_ = true;
    AddToHookLists(c);
    if (!c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        startQueue_.push_back(c);
    }
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void Engine::DisableComponent(Component* c) {
    // Cleared before the callback, so a hook pass under way skips the component from here on.
    c->liveEnabled_ = false;
    RemoveFromHookLists(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

bool Engine::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    // Awake depends on the object being active, not on enabled_, so a disabled component is still
    // woken once.
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    if (!go->activeInHierarchy()) return false;  // Awake may switch its own object off
    // enabled_ is the wanted state and liveEnabled_ the one in effect. Awake may have destroyed
    // the component or already brought about its OnEnable, so both are checked again here.
    if (c->IsAlive() && c->enabled_ && !c->liveEnabled_) EnableComponent(c);
    return true;
}

void Engine::ActivateTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // The size is read each time round because Awake or OnEnable may add components to this
    // object.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c == go->transform_ || !c->IsAlive()) continue;
        // When an Awake turned the object off, the rest of its components and its children stay
        // untouched until it is activated again.
        if (!ActivateComponent(c)) return;
    }
    for (std::size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* child = go->children_[i].get();
        if (child->activeSelf_ && child->IsAlive()) ActivateTree(child);
    }
}

void Engine::DeactivateTree(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->liveEnabled_) DisableComponent(c);
        // Done for disabled components too: DisableComponent leaves coroutines running, while
        // deactivating the object ends them.
        StopAllCoroutines(c);
    }
    for (std::size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* child = go->children_[i].get();
        // A child with its own flag off was inactive before, so its subtree has nothing live to
        // disable.
        if (child->activeSelf_) DeactivateTree(child);
    }
}

void Engine::EndConstruction(const std::vector<GameObject*>& roots) {
    constructionRoots_.insert(constructionRoots_.end(), roots.begin(), roots.end());
    // Batches nest: an inner one only hands over its roots, and activation waits until the
    // outermost closes.
    if (--constructionDepth_ > 0) return;
    // Held as Refs because an Awake in one tree may destroy a later root. The member list is
    // cleared first, so batches opened by those callbacks start empty.
    std::vector<Ref<GameObject>> batch(constructionRoots_.begin(), constructionRoots_.end());
    constructionRoots_.clear();
    for (auto& root : batch)
        if (root) ActivateTree(root.Get());
}

void Engine::QueueDestroy(Object* obj, float delay) {
    // Due times use the scaled clock: a delay of 0.5 asked for at time 2.0 is due at 2.5, and
    // waits while timeScale is 0. Negative delays count as 0.
    destroyQueue_.push_back({obj, Ref<Object>(obj), clock_.time + std::max(0.0f, delay)});
}

void Engine::ProcessDestroyQueue() {
    // OnDestroy handlers may destroy more; those go in the same frame.
    for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
        std::vector<Pending> due, later;
        for (auto& p : destroyQueue_) (p.at <= clock_.time + kDestroySlack ? due : later).push_back(p);
        // The queue is replaced before anything is destroyed, so requests from OnDestroy go into
        // it without disturbing the walk over due.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        // An object queued twice, or already gone with its parent, has an empty ref by now and its
        // raw pointer is not touched.
        for (auto& p : due)
            if (p.ref) DestroyNow(p.obj);
    }
}

void Engine::DestroyNow(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("Destroying the transform component is not allowed; destroy the GameObject instead");
            return;
        }
        DestroyComponentNow(c);
    }
}

namespace {
void ForEachInTree(GameObject* go, const std::function<void(GameObject*)>& f) {
    f(go);
    for (std::size_t i = 0; i < go->children().size(); ++i) ForEachInTree(go->children()[i].get(), f);
}
}  // namespace

void Engine::DestroyGameObjectNow(GameObject* go) {
    if (!go->IsAlive()) return;
    if (go->activeInHierarchy()) DeactivateTree(go);
    // Handlers run over the whole tree before anything is marked dead, so an OnDestroy can still
    // use its parent, children and sibling components. Only components that had their Awake get
    // the call.
    ForEachInTree(go, [&](GameObject* node) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component* c = node->components_[i].get();
            if (!c->IsAlive()) continue;
            if (c->awoken_ && c != node->transform_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            StopAllCoroutines(c);
            CancelInvoke(c, nullptr);
            RemoveFromHookLists(c);
            // Nulled rather than erased, so the other entries keep their places; RunStarts skips
            // nulls.
            std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
        }
    });
    if (!go->IsAlive()) return;  // an OnDestroy handler destroyed it already
    ForEachInTree(go, [&](GameObject* node) {
        for (auto& c : node->components_) c->MarkDestroyed();
        node->MarkDestroyed();
    });
    // Detach from the owner; the memory stays until the frame ends so raw pointers on the
    // stack remain safe to look at (they read as destroyed).
    GameObject* parent = go->parent_;
    Scene* scene = go->scene();
    auto& owner = parent ? parent->children_ : scene->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == go; });
    if (it != owner.end()) {
        std::unique_ptr<Object> dead(it->release());
        owner.erase(it);
        Graveyard(std::move(dead));
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->liveEnabled_) DisableComponent(c);
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    // The OnDestroy handler may have destroyed this same component through DestroyImmediate, which
    // then did the remaining work.
    if (!c->IsAlive()) return;
    StopAllCoroutines(c);
    CancelInvoke(c, nullptr);
    RemoveFromHookLists(c);
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    c->MarkDestroyed();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Object> dead(it->release());
        list.erase(it);
        Graveyard(std::move(dead));
    }
}

void Engine::Graveyard(std::unique_ptr<Object> dead) { graveyard_.push_back(std::move(dead)); }

// ---- finding -----------------------------------------------------------------------------

namespace {
// Parents come before children, and a true result unwinds the whole recursion. A dead object hides
// its subtree.
bool Visit(GameObject& go, const std::function<bool(GameObject&)>& visit) {
    if (!go.IsAlive()) return false;
    if (visit(go)) return true;
    for (std::size_t i = 0; i < go.children().size(); ++i)
        if (Visit(*go.children()[i], visit)) return true;
    return false;
}
}  // namespace

void Engine::VisitObjects(const std::function<bool(GameObject&)>& visit) {
    for (Scene* scene : {&scenes_->GetActiveScene(), &scenes_->persistentScene()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (Visit(*scene->roots_[i], visit)) return;
}

// Returns the first active match, the active scene before the persistent one, or null if there is
// none.
GameObject* Engine::FindGameObject(const std::string& name) {
    GameObject* found = nullptr;
    VisitObjects([&](GameObject& go) {
        if (go.activeInHierarchy() && go.name() == name) found = &go;
        return found != nullptr;
    });
    return found;
}

// ---- timed sequences ---------------------------------------------------------------------

namespace {
// The component's address is the key by which its coroutines and calls are later stopped,
// cancelled or looked up.
Scheduler::Owner OwnerOf(Component* c) { return {c, c->Token()}; }
}  // namespace

CoroutineHandle Engine::StartCoroutine(Component* owner, Coroutine routine) {
    if (!routine.Valid() || !scheduler_) return {};
    // Only the object has to be active; a disabled component can still start a coroutine.
    if (!owner || !owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        LogError("Coroutine couldn't be started because the game object '",
                 owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?"), "' is inactive");
        return {};
    }
    return scheduler_->Start(OwnerOf(owner), std::move(routine));
}

// While the engine shuts down the scheduler is gone before the last objects: nothing to do.
void Engine::StopCoroutine(const CoroutineHandle& handle) {
    if (scheduler_) scheduler_->Stop(handle);
}
void Engine::StopAllCoroutines(const Component* owner) {
    if (scheduler_) scheduler_->StopAll(owner);
}
std::size_t Engine::runningCoroutineCount() const { return scheduler_ ? scheduler_->runningCount() : 0; }

void Engine::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> call) {
    if (scheduler_ && owner) scheduler_->Invoke(OwnerOf(owner), name, delay, std::move(call));
}
void Engine::CancelInvoke(const Component* owner, const std::string* name) {
    if (scheduler_) scheduler_->CancelInvoke(owner, name);
}
bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    return scheduler_ && scheduler_->IsInvoking(owner, name);
}

void Engine::RunDelayedCalls() {
    scheduler_->RunDueCalls([](const void* key, std::function<void()>& call) {
        // The key is the live component that made the call; an inactive one skips it.
        auto* owner = const_cast<Component*>(static_cast<const Component*>(key));
        // A disabled component on an active object still gets its call.
        if (!owner->gameObject()->activeInHierarchy()) return;
        Guarded(owner, "Invoke", [&] { call(); });
    });
}

}  // namespace engine
