/*
 * Tests a screen point against the masks on an object and its ancestors, climbing the parent chain
 * until one rejects it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(RectMask2D)

bool RectMask2D::PassesMasks(const GameObject* go, const Vector2& screenPoint) {
    for (; go; go = go->parentObject()) {
        auto* mask = go->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        // A mask of zero size rejects every point.
        if (rt && !rt->ContainsScreenPoint(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine::ui
