#include "engine/services/Haptics.h"

#include "engine/base/StaticState.h"
#include "engine/services/HapticsBrowser.h"
#include "engine/services/HapticsDesktop.h"

namespace engine {
namespace {

std::unique_ptr<HapticsBackend>& Current() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

void ResetHaptics() { Current().reset(); }
const StaticStateReset kReset("Haptics", &ResetHaptics);

}  // namespace

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::Selection: return "Selection";
        case HapticType::Failure: return "Failure";
    }
    return "Unknown";
}

std::unique_ptr<HapticsBackend> Haptics::MakePlatformDefault() {
#if defined(__EMSCRIPTEN__)
    return std::make_unique<HapticsBrowser>();
#else
    return std::make_unique<HapticsDesktop>();
#endif
}

HapticsBackend& Haptics::backend() {
    auto& current = Current();
    if (!current) current = MakePlatformDefault();
    return *current;
}

HapticsBackend& Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    Current() = std::move(backend);
    return Haptics::backend();
}

}  // namespace engine
