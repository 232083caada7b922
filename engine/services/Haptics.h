#pragma once
// The process-wide haptics backend: the browser's vibration in the web build, a logging
// stand-in on the desktop. Tests install a HapticsRecorder; ResetStaticState puts the
// platform's default back.
//
//     engine::Haptics::backend().Play(engine::HapticType::Failure);
#include <memory>

#include "engine/services/HapticsBackend.h"

namespace engine {

class Haptics {
public:
    static HapticsBackend& backend();
    // nullptr restores the platform's default; returns the backend now in use.
    static HapticsBackend& SetBackend(std::unique_ptr<HapticsBackend> backend);
    static std::unique_ptr<HapticsBackend> MakePlatformDefault();
};

}  // namespace engine
