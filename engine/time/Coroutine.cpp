#include "engine/time/Coroutine.h"

#include "engine/scene/Engine.h"

namespace engine {

namespace {
Coroutine::promise_type::WaitAwaiter Suspend(RoutineState* s, WaitKind kind, double resumeAt = 0,
                                             std::function<bool()> predicate = nullptr) {
    if (s) {
        auto& clock = Engine::Current().clock();
        s->wait = kind;
        s->resumeAt = resumeAt;
        s->suspendedFrame = clock.frameCount;
        s->predicate = std::move(predicate);
    }
    return {};
}
double Now() { return Engine::Current().clock().time; }
double RealNow() { return Engine::Current().clock().unscaledTime; }
}  // namespace

using P = Coroutine::promise_type;

P::WaitAwaiter P::await_transform(WaitForSeconds w) { return Suspend(routine, WaitKind::Seconds, Now() + w.seconds); }
P::WaitAwaiter P::await_transform(WaitForSecondsRealtime w) {
    return Suspend(routine, WaitKind::RealSeconds, RealNow() + w.seconds);
}
P::WaitAwaiter P::await_transform(NextFrame) { return Suspend(routine, WaitKind::Frame); }
P::WaitAwaiter P::await_transform(WaitForFixedUpdate) { return Suspend(routine, WaitKind::FixedStep); }
P::WaitAwaiter P::await_transform(const WaitUntil& w) { return Suspend(routine, WaitKind::Until, 0, w.predicate.ToFunction()); }
P::WaitAwaiter P::await_transform(const WaitWhile& w) { return Suspend(routine, WaitKind::While, 0, w.predicate.ToFunction()); }

}  // namespace engine
