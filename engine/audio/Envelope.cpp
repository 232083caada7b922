/*
 * Picks the attack, decay or sustain level for a moment, then scales it by the release fade.
 */
#include "engine/audio/Envelope.h"

namespace engine {

double Envelope::Gain(double t, double duration) const {
    if (t < 0.0 || t >= duration) return 0.0;
    double level = sustain;
    // A zero attack or decay never enters its branch, so neither division sees zero.
    if (t < attack) {
        level = t / attack;
    } else if (t - attack < decay) {
        level = 1.0 - (1.0 - sustain) * ((t - attack) / decay);
    }
    const double left = duration - t;
    if (left < release) level *= left / release;
    return level;
}

}  // namespace engine
