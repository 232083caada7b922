#include "engine/services/HapticsDesktop.h"

#include "engine/base/Log.h"

namespace engine {

void HapticsDesktop::Play(HapticType type) { LogDebug("[Haptics] play ", HapticTypeName(type)); }

void HapticsDesktop::Vibrate(int milliseconds) {
    if (milliseconds > 0) LogDebug("[Haptics] vibrate ", milliseconds, " ms");
}

}  // namespace engine
