#pragma once
// Timed sequences and delayed calls on one clock. Each is owned by someone (a component, to
// the engine) named by an identity key and a liveness token (engine/base Lifetime): a
// sequence or call whose owner is gone ends quietly. The frame resumes sequences after its
// Update (and those waiting for a physics step after each step), then runs due calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Coroutine.h"
#include "engine/time/Time.h"

namespace engine {

class Scheduler {
public:
    // Who a sequence or call belongs to: `key` for stopping by owner, `alive` tells when it is gone.
    struct Owner {
        const void* key = nullptr;
        std::shared_ptr<bool> alive;
        bool Alive() const { return alive && *alive; }
    };

    explicit Scheduler(const ClockState& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first step at once; an invalid routine gives an empty handle.
    CoroutineHandle Start(Owner owner, Coroutine routine);
    void Stop(const CoroutineHandle& handle);
    void StopAll(const void* ownerKey);
    // Resumes what is due: sequences waiting for a physics step (fixedStep), or for a frame,
    // a time or a condition.
    void ResumeDue(bool fixedStep);
    std::size_t runningCount() const;

    void Invoke(Owner owner, std::string name, float delay, std::function<void()> call);
    // Cancels the owner's calls of that name, or all of them when name is null.
    void CancelInvoke(const void* ownerKey, const std::string* name);
    bool IsInvoking(const void* ownerKey, const std::string& name) const;
    // Hands each due call of a live owner to `run` (which may still decline to make it),
    // once, in the order they were made; calls made meanwhile wait for the next frame.
    void RunDueCalls(const std::function<void(const void* ownerKey, std::function<void()>& call)>& run);

private:
    struct Routine {
        Owner owner;
        std::shared_ptr<RoutineState> state;
    };
    struct DelayedCall {
        Owner owner;
        std::string name;
        double at;
        std::function<void()> call;
        bool cancelled = false;
    };
    void Resume(RoutineState& s);
    void Compact();

    const ClockState& clock_;
    std::vector<Routine> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t lastRoutineId_ = 0;
};

}  // namespace engine
