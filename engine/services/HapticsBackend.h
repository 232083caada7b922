#pragma once
// What the game needs from a device's haptics: play one of the platform's named haptic
// types, or vibrate for a number of milliseconds. Backends without haptics do nothing.
#include <string_view>

namespace engine {

enum class HapticType { MediumImpact, Selection, Failure };

std::string_view HapticTypeName(HapticType type);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual std::string_view name() const = 0;
    virtual void Play(HapticType type) = 0;
    // Milliseconds; zero or less does nothing.
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
