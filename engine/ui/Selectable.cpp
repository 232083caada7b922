/*
 * Decides whether a control may act now, from its own flag, its active state and its canvas
 * groups, asking anew on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/base/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::CombinedFor(gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::Reflect(FieldVisitor& v) { v.Field("interactable", interactable_); }

}  // namespace engine::ui
