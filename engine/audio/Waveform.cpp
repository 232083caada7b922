/*
 * Evaluates one oscillator shape at a given phase and maps names to shapes.
 */
#include "engine/audio/Waveform.h"

#include <cmath>
#include <numbers>

namespace engine {

float Oscillate(Waveform wave, double phase) {
    // Keeps only the position within the cycle: 3.25 becomes 0.25 and -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Peaks at 1 a quarter in, crosses 0 at the half and reaches -1 at three quarters.
            return static_cast<float>(p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
        case Waveform::Saw: return static_cast<float>(p < 0.5 ? 2.0 * p : 2.0 * p - 2.0);
    }
    return 0.0f;
}

std::optional<Waveform> ParseWaveform(std::string_view name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    return std::nullopt;
}

}  // namespace engine
