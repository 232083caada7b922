/*
 * Drops a haptic request while vibration is switched off, before the handler is even looked up.
 */
#include "game/feedback/MyVibration.h"

#include "game/core/Settings.h"
#include "game/feedback/VibrationHandler.h"

namespace Corvanta {

void MyVibration::Haptic(MyHapticTypes hapticType) {
    if (!Settings::VibrationEnabled()) return;
    VibrationHandler::Instance()->AddVibration(hapticType);
}

}  // namespace Corvanta
