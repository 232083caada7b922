#pragma once
// Attack-decay-sustain-release gain over a note of known length. The release is a linear
// fade over the note's last `release` seconds, applied on top of the other stages, so a note
// shorter than its stages still starts and ends at silence (no clicks) and is never mute.
namespace engine {

struct Envelope {
    double attack = 0.005;  // seconds from silence to full level
    double decay = 0.0;     // seconds from full level down to the sustain level
    double sustain = 1.0;   // level held until the release, 0..1
    double release = 0.02;  // seconds from the held level to silence at the note's end

    // Gain at time t (seconds) into a note lasting duration seconds; 0 outside the note.
    double Gain(double t, double duration) const;
};

}  // namespace engine
