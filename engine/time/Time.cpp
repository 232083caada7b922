#include "engine/time/Time.h"

namespace engine {

namespace {
ClockState*& CurrentSlot() {
    static ClockState* current = nullptr;
    return current;
}
ClockState& Clock() {
    if (ClockState* c = CurrentSlot()) return *c;
    static ClockState idle;
    idle = ClockState{};
    return idle;
}
}  // namespace

ClockState* Time::CurrentClock() { return CurrentSlot(); }
void Time::SetCurrentClock(ClockState* clock) { CurrentSlot() = clock; }

float Time::deltaTime() {
    auto& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) {
    if (scale >= 0.0f) Clock().timeScale = scale;
}
std::int64_t Time::frameCount() { return Clock().frameCount; }
int Time::targetFrameRate() { return Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }

}  // namespace engine
