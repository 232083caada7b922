#include "game/tube/TubeMovementConstrainer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

TUBULA_REGISTER_COMPONENT(TubeMovementConstrainer)

engine::Vector3 TubeMovementConstrainer::GetConstrainedInput(const engine::Vector3& value) const {
    return engine::math::Project(value, transform()->forward());
}
