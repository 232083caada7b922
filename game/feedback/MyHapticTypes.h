#pragma once
// The game's own haptic kinds, weakest first; VibrationHandler maps them to the platform's.
namespace Corvanta {

enum class MyHapticTypes { LightImpact = 0, Selection = 1, Failure = 2 };

}  // namespace Corvanta
