#pragma once
// Keeps frames a steady 1/targetFrameRate apart on hosts that drive their own loop. Frame
// starts are scheduled on a fixed grid rather than "now + period", so a late frame does not
// push every later one back; after a long stall the grid restarts instead of racing.
namespace tubula {

class FramePacer {
public:
    // Seconds to wait, from `now`, before the next frame may start; 0 when it may start now
    // or when targetFrameRate <= 0 (no target: as fast as the display swaps).
    double WaitBefore(double now, int targetFrameRate);
    // Marks the start of a frame at `now`.
    void FrameStarted(double now, int targetFrameRate);

private:
    double next_ = -1;
};

}  // namespace tubula
