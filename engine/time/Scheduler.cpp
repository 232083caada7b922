#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Slack when comparing a due time with the clock, so a wait of exactly n frames' time ends
// on the n-th frame despite rounding.
constexpr double kDueSlack = 1e-6;

void DestroyFrames(RoutineState& s) {
    if (!s.root) return;
    s.root.destroy();
    s.root = {};
    s.current = {};
}
}  // namespace

Scheduler::~Scheduler() {
    // Frames of sequences that are not running are destroyed here; a running one's frame is
    // on the stack and ends by itself.
    for (auto& r : routines_)
        if (!r.state->running) DestroyFrames(*r.state);
}

CoroutineHandle Scheduler::Start(Owner owner, Coroutine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->id = ++lastRoutineId_;
    auto handle = routine.Release();
    handle.promise().routine = state.get();
    state->root = handle;
    state->current = handle;
    routines_.push_back({std::move(owner), state});
    Resume(*state);
    Compact();
    return CoroutineHandle(state);
}

void Scheduler::Resume(RoutineState& s) {
    s.running = true;
    s.wait = WaitKind::None;
    // Step the innermost frame until the sequence waits, ends or fails; entering and leaving
    // a nested sequence just moves `current` and goes round again.
    do {
        s.current.resume();
    } while (!s.done && !s.error && !s.stopRequested && s.wait == WaitKind::None && s.current && !s.current.done());
    s.running = false;
    if (s.error) {
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            LogError("Exception in a timed sequence: ", e.what());
        } catch (...) {
            LogError("Exception in a timed sequence");
        }
        s.error = nullptr;
        s.done = true;
    }
    if (s.stopRequested) s.done = true;
}

void Scheduler::ResumeDue(bool fixedStep) {
    // Decide who is due before resuming anyone, so a sequence that waits again now waits for
    // the next frame or step.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& r : routines_) {
        auto& s = *r.state;
        if (s.done || s.running) continue;
        if (!r.owner.Alive()) {
            s.done = true;
            continue;
        }
        bool ready = false;
        if (fixedStep) {
            ready = s.wait == WaitKind::FixedStep;
        } else if (s.suspendedFrame < clock_.frameCount) {
            switch (s.wait) {
                case WaitKind::Frame: ready = true; break;
                case WaitKind::Seconds: ready = clock_.time + kDueSlack >= s.resumeAt; break;
                case WaitKind::RealSeconds: ready = clock_.unscaledTime + kDueSlack >= s.resumeAt; break;
                case WaitKind::Until:
                case WaitKind::While: ready = true; break;  // predicate checked below, in order
                default: break;
            }
        }
        if (ready) due.push_back(r.state);
    }
    for (auto& s : due) {
        if (s->done || s->stopRequested) continue;
        if (s->wait == WaitKind::Until || s->wait == WaitKind::While) {
            bool value = false;
            try {
                value = s->predicate();
            } catch (const std::exception& e) {
                LogError("Exception in a wait condition: ", e.what());
                s->done = true;
                continue;
            }
            if ((s->wait == WaitKind::Until) != value) continue;
            s->predicate = nullptr;
        }
        Resume(*s);
    }
    Compact();
}

void Scheduler::Compact() {
    for (auto& r : routines_)
        if (r.state->done && !r.state->running) DestroyFrames(*r.state);
    std::erase_if(routines_, [](const Routine& r) { return r.state->done && !r.state->running; });
}

void Scheduler::Stop(const CoroutineHandle& handle) {
    auto s = handle.State();
    if (!s || s->done) return;
    s->stopRequested = true;
    if (!s->running) {
        s->done = true;
        DestroyFrames(*s);
    }
}

void Scheduler::StopAll(const void* ownerKey) {
    for (auto& r : routines_)
        if (r.owner.key == ownerKey) Stop(CoroutineHandle(r.state));
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.state->done; }));
}

void Scheduler::Invoke(Owner owner, std::string name, float delay, std::function<void()> call) {
    delayedCalls_.push_back({std::move(owner), std::move(name), clock_.time + std::max(0.0f, delay), std::move(call)});
}

void Scheduler::CancelInvoke(const void* ownerKey, const std::string* name) {
    for (auto& d : delayedCalls_)
        if (d.owner.key == ownerKey && (!name || d.name == *name)) d.cancelled = true;
}

bool Scheduler::IsInvoking(const void* ownerKey, const std::string& name) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& d) { return !d.cancelled && d.owner.key == ownerKey && d.name == name; });
}

void Scheduler::RunDueCalls(const std::function<void(const void* ownerKey, std::function<void()>& call)>& run) {
    const std::size_t n = delayedCalls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (delayedCalls_[i].cancelled || delayedCalls_[i].at > clock_.time + kDueSlack) continue;
        delayedCalls_[i].cancelled = true;
        if (!delayedCalls_[i].owner.Alive()) continue;
        auto call = std::move(delayedCalls_[i].call);
        run(delayedCalls_[i].owner.key, call);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine
