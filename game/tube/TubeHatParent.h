#pragma once
// The hat mount on a tube head: where the worn hat is placed. The hat itself (CurrentHat)
// comes with the hat system.
#include "engine/scene/Component.h"

class TubeHatParent : public engine::Component {};
