/*
 * Stores opacity and touch flags for a subtree and works out what applies to a given object on
 * demand. Nothing is cached: CombinedFor climbs the parents at the time of the call, so changes to
 * a group show up in the next query. Animator clips and Tween::Fade both write through SetAlpha,
 * which keeps alpha within 0 to 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/base/Math.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/anim/Tween.h"

namespace engine::ui {

namespace {
// Animator clips' "alpha" sets the object's canvas group.
bool ApplyAlpha(GameObject& go, const Vector4& v) {
    auto* g = go.GetComponent<CanvasGroup>();
    if (g) g->SetAlpha(v.x);
    return g != nullptr;
}
bool ReadAlpha(GameObject& go, Vector4& v) {
    auto* g = go.GetComponent<CanvasGroup>();
    if (g) v = Vector4(g->alpha(), 0, 0, 0);
    return g != nullptr;
}
const anim::AnimatedPropertyRegistry::Entry alphaProperty(anim::AnimatedProperty::Alpha, &ApplyAlpha, &ReadAlpha);
}  // namespace

TUBULA_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float a) { alpha_ = math::Clamp01(a); }

// Starts from full opacity with both flags set, so an object without groups is unrestricted.
// Alphas of 0.5 on the object and 0.5 on its parent give 0.25.
CanvasGroup::Combined CanvasGroup::CombinedFor(const GameObject* go) {
    Combined c;
    for (; go; go = go->parentObject()) {
        bool stop = false;
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, including its ignoreParentGroups flag.
            if (!g->enabled()) continue;
            c.alpha *= g->alpha_;
            c.interactable = c.interactable && g->interactable_;
            c.blocksRaycasts = c.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        // Checked after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return c;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    // The field visitor gets alpha_ itself and can bypass SetAlpha, so the range is restored here.
    alpha_ = math::Clamp01(alpha_);
}

}  // namespace engine::ui

namespace engine::anim {

Tween Tween::Fade(ui::CanvasGroup* g, float to, float duration) {
    return Property(
        g, [g] { return Vector4(g->alpha(), 0, 0, 0); }, [g](const Vector4& v) { g->SetAlpha(v.x); }, Vector4(to, 0, 0, 0),
        duration);
}

}  // namespace engine::anim
