#include "engine/ui/CanvasGroup.h"

#include "engine/base/Math.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float a) { alpha_ = math::Clamp01(a); }

CanvasGroup::Combined CanvasGroup::CombinedFor(const GameObject* go) {
    Combined c;
    for (; go; go = go->parentObject()) {
        bool stop = false;
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            c.alpha *= g->alpha_;
            c.interactable = c.interactable && g->interactable_;
            c.blocksRaycasts = c.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return c;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    alpha_ = math::Clamp01(alpha_);
}

}  // namespace engine::ui
