#include "game/tube/TubeHatParent.h"

#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(TubeHatParent)
