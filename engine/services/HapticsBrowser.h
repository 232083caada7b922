#pragma once
// Haptics in a phone's browser through navigator.vibrate. Browsers have no named haptic
// types, so each type is a short pattern (milliseconds on, off, on ...). Where the browser
// has no vibration (desktop browsers, iOS Safari) every call does nothing. Outside the web
// build the patterns are still there to read, but nothing vibrates.
#include <span>

#include "engine/services/HapticsBackend.h"

namespace engine {

class HapticsBrowser : public HapticsBackend {
public:
    std::string_view name() const override { return "browser"; }
    void Play(HapticType type) override;
    void Vibrate(int milliseconds) override;

    // The vibration pattern a haptic type is played as.
    static std::span<const int> PatternFor(HapticType type);
    // Whether this browser can vibrate at all (always false outside the web build).
    static bool Supported();
};

}  // namespace engine
