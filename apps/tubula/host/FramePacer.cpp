/*
 * Keeps one deadline for the loop: WaitBefore only reads it and FrameStarted moves it, so call
 * both per frame.
 */
#include "apps/tubula/host/FramePacer.h"

namespace tubula {

double FramePacer::WaitBefore(double now, int targetFrameRate) {
    if (targetFrameRate <= 0 || next_ < 0) return 0;
    return next_ > now ? next_ - now : 0;
}

void FramePacer::FrameStarted(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        next_ = -1;
        return;
    }
    const double period = 1.0 / targetFrameRate;
    if (next_ < 0 || now - next_ > period * 4) {
        next_ = now + period;  // first frame, or a stall: start a new grid
    } else {
        next_ += period;
        // Lateness left after one period is dropped, bringing one immediate frame, not a burst.
        if (next_ < now) next_ = now;
    }
}

}  // namespace tubula
