#pragma once
// Timed sequences as C++20 coroutines. A function returning Coroutine may co_await:
//   WaitForSeconds{s}   game seconds (scaled by the time scale)
//   WaitForSecondsRealtime{s}
//   NextFrame{}         resumes in the next frame
//   WaitForFixedUpdate{} resumes after the next physics step
//   WaitUntil{pred} / WaitWhile{pred}  checked once per frame
//   another Coroutine   runs it nested; the parent resumes when it ends
// Component::StartCoroutine runs the first step at once.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/time/CoroutineSupport.h"

namespace engine {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct WaitForFixedUpdate {};
// The condition of a WaitUntil / WaitWhile: a view of the callable, copied into the
// scheduler when the sequence suspends. g++ 12 destroys a temporary in a co_await operand
// twice, so nothing that `co_await WaitUntil{...}` creates may own anything: the view is
// trivially destructible, and a lambda written in the co_await itself must be too (capture
// by reference or pointer; the sequence's own frame outlives the wait). A named callable
// (a std::function local, say) may own what it likes.
class WaitCondition {
public:
    using Function = std::function<bool()>;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, WaitCondition> && std::is_invocable_r_v<bool, F&>)
    WaitCondition(F&& f) : target_(const_cast<void*>(static_cast<const void*>(&f))) {
        using T = std::remove_reference_t<F>;
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<T>,
                      "a lambda written inside co_await WaitUntil{...} must capture by reference or pointer; "
                      "name it first for anything else");
        copy_ = [](void* t) { return Function(*static_cast<T*>(t)); };
    }
    Function ToFunction() const { return copy_(target_); }

private:
    void* target_;
    Function (*copy_)(void*);
};
static_assert(std::is_trivially_destructible_v<WaitCondition>);

struct WaitUntil { WaitCondition predicate; };
struct WaitWhile { WaitCondition predicate; };

enum class WaitKind { None, Seconds, RealSeconds, Frame, FixedStep, Until, While };

// Scheduling state of one running sequence (shared by all its nested frames).
struct RoutineState {
    std::uint64_t id = 0;
    co::coroutine_handle<> root;     // outermost frame, destroyed when the sequence ends
    co::coroutine_handle<> current;  // innermost frame to resume
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    std::exception_ptr error;
};

class Coroutine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* routine = nullptr;
        co::coroutine_handle<> parent;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        // A finished nested sequence hands control back to its parent through the scheduler's
        // loop rather than by a tail call, so no platform needs tail-call support.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (!p.routine) return;
                if (p.parent)
                    p.routine->current = p.parent;
                else
                    p.routine->done = true;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (routine) routine->error = std::current_exception();
        }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(const WaitUntil& w);
        WaitAwaiter await_transform(const WaitWhile& w);

        struct NestedAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            void await_suspend(Handle parent) noexcept {
                auto& cp = child.promise();
                cp.parent = parent;
                cp.routine = parent.promise().routine;
                if (cp.routine) cp.routine->current = child;  // the scheduler runs it next
            }
            void await_resume() {
                // A failure inside the nested sequence fails the parent too.
                if (child && child.promise().routine && child.promise().routine->error) {
                    auto e = child.promise().routine->error;
                    child.promise().routine->error = nullptr;
                    std::rethrow_exception(e);
                }
            }
        };
        NestedAwaiter await_transform(Coroutine&& nested) { return NestedAwaiter{nested.handle_}; }
        NestedAwaiter await_transform(Coroutine& nested) { return NestedAwaiter{nested.handle_}; }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the scheduler, which destroys it when the sequence ends.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What StartCoroutine returns; it never keeps the sequence alive.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopRequested;
    }
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }
    explicit operator bool() const { return !state_.expired(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
