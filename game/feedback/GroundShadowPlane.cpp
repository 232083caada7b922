/*
 * On enabling, moves the shared shadow plane to the top of this object's bounds and leaves its
 * normal as it was.
 */
#include "game/feedback/GroundShadowPlane.h"

#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

void GroundShadowPlane::OnEnable() { Apply(); }

bool GroundShadowPlane::Apply() {
    const auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    engine::Bounds bounds;
    if (!renderer || !renderer->GetWorldBounds(bounds)) return false;
    engine::RenderSettings& settings = engine::Engine::Current().GetSystem<engine::RenderWorld>().settings();
    const engine::Vector3 n = engine::math::Normalized(settings.shadowPlaneNormal);
    // The dot product is the box's reach from its centre along n: n = (0, 0, -1) with extents (5,
    // 3, 0.2) gives 0.2.
    settings.shadowPlanePoint = bounds.center() + n * glm::dot(glm::abs(n), bounds.extents());
    return true;
}

TUBULA_REGISTER_COMPONENT(GroundShadowPlane)
