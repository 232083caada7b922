#include "engine/services/HapticsBrowser.h"

#include <algorithm>
#include <array>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

// Short and light: a phone's vibration motor needs ~10 ms to be felt at all, and anything
// past ~60 ms reads as a buzz rather than a tap.
constexpr std::array<int, 1> kMediumImpact = {20};
constexpr std::array<int, 1> kSelection = {30};
// Two quick knocks: a "no".
constexpr std::array<int, 3> kFailure = {35, 60, 35};
// A single request longer than this is a mistake, not a haptic.
constexpr int kLongestVibration = 1000;

#if defined(__EMSCRIPTEN__)
// The pattern is copied into a plain JS array; a browser without the API (or one that
// refuses, e.g. before the first user gesture) is left alone.
EM_JS(int, tubula_can_vibrate, (), { return (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') ? 1 : 0; });
EM_JS(void, tubula_vibrate, (const int* pattern, int count), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    var p = [];
    for (var i = 0; i < count; i++) p.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(p); } catch (e) {}
});
#endif

void Send(std::span<const int> pattern) {
#if defined(__EMSCRIPTEN__)
    if (!pattern.empty() && tubula_can_vibrate()) tubula_vibrate(pattern.data(), static_cast<int>(pattern.size()));
#else
    (void)pattern;
#endif
}

}  // namespace

std::span<const int> HapticsBrowser::PatternFor(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact: return kMediumImpact;
        case HapticType::Selection: return kSelection;
        case HapticType::Failure: return kFailure;
    }
    return {};
}

bool HapticsBrowser::Supported() {
#if defined(__EMSCRIPTEN__)
    return tubula_can_vibrate() != 0;
#else
    return false;
#endif
}

void HapticsBrowser::Play(HapticType type) { Send(PatternFor(type)); }

void HapticsBrowser::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    const int pattern[1] = {std::min(milliseconds, kLongestVibration)};
    Send(pattern);
}

}  // namespace engine
