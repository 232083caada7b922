#pragma once
// The oscillator shapes a synthesised tone can take.
#include <optional>
#include <string_view>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// phase is in cycles; every shape starts at zero and rises through it once per cycle.
float Oscillate(Waveform wave, double phase);

// "sine", "square", "triangle", "saw"; nothing for any other name.
std::optional<Waveform> ParseWaveform(std::string_view name);

}  // namespace engine
