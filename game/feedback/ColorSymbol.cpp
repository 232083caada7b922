#include "game/feedback/ColorSymbol.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

// The camera looks along +Z at the play field, so the identity is "facing the player".
void ColorSymbol::LateUpdate() { transform()->SetRotation(engine::math::Identity); }

TUBULA_REGISTER_COMPONENT(ColorSymbol)
