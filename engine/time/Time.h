#pragma once
// The game clock. Game time = real time x time scale; a frame's delta is capped at
// maximumDeltaTime; inside a physics step deltaTime() reads the fixed step.
#include <cstdint>

namespace engine {

struct ClockState {
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the host likes
    bool inFixedStep = false;
};

// Static reads of the current clock, as game code expects them. The clock being run is set by
// its owner (the engine makes its own current whenever it runs); with none set, reads see a
// clock standing at zero and writes change nothing that lasts.
class Time {
public:
    static ClockState* CurrentClock();
    static void SetCurrentClock(ClockState* clock);

    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are ignored
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float maximumDeltaTime();
};

}  // namespace engine
