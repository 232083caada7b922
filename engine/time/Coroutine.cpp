#include "engine/time/Coroutine.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
Coroutine::promise_type::WaitAwaiter Suspend(RoutineState* s, WaitKind kind, double resumeAt = 0,
                                             std::function<bool()> predicate = nullptr) {
    if (s) {
        s->wait = kind;
        s->resumeAt = resumeAt;
        s->suspendedFrame = Time::frameCount();
        s->predicate = std::move(predicate);
    }
    return {};
}
double Now() { return Time::timeAsDouble(); }
double RealNow() {
    const ClockState* c = Time::CurrentClock();
    return c ? c->unscaledTime : 0.0;
}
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
