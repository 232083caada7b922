#pragma once
// The desktop has no vibration motor: requests are written to the log at debug level (so a
// developer can watch them with debug logging on) and otherwise ignored.
#include "engine/services/HapticsBackend.h"

namespace engine {

class HapticsDesktop : public HapticsBackend {
public:
    std::string_view name() const override { return "desktop"; }
    void Play(HapticType type) override;
    void Vibrate(int milliseconds) override;
};

}  // namespace engine
