#pragma once
// Measurements on rendered or captured sound, shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace tubula::test {

// Frequency from rising zero crossings in [begin, end), timed between samples by linear
// interpolation: accurate to a small fraction of a hertz over a few hundred cycles.
inline double ZeroCrossingFrequency(const std::vector<float>& s, double rate, std::size_t begin = 0,
                                    std::size_t end = static_cast<std::size_t>(-1)) {
    end = std::min(end, s.size());
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = std::max<std::size_t>(begin, 1); i < end; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            const double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * rate / (last - first);
}

// Amplitude of the component at frequency (Goertzel), 1 for a full-scale sine.
inline double ToneAmplitude(const std::vector<float>& s, double rate, double frequency) {
    const double w = 2.0 * std::numbers::pi * frequency / rate;
    const double coeff = 2.0 * std::cos(w);
    double q1 = 0.0, q2 = 0.0;
    for (float x : s) {
        const double q0 = coeff * q1 - q2 + x;
        q2 = q1;
        q1 = q0;
    }
    const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(s.size());
}

inline float Peak(const std::vector<float>& s, std::size_t begin = 0, std::size_t end = static_cast<std::size_t>(-1)) {
    float p = 0.0f;
    for (std::size_t i = begin; i < std::min(end, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

}  // namespace tubula::test
