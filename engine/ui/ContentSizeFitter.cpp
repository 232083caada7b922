/*
 * Overwrites the fitted axes of a rectangle with the preferred size of its content, during the
 * canvas layout pass.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <span>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(ContentSizeFitter)

std::span<const EnumName> EnumNames(FitMode) {
    static const EnumName names[] = {{0, "Unconstrained"}, {1, "PreferredSize"}};
    return names;
}

void ContentSizeFitter::Fit(RectTransform& self) const {
    Vector2 preferred;
    // An enabled layout group wins over a text label. With neither present the rectangle keeps its
    // size.
    if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled())
        preferred = group->PreferredSize(self);
    else if (auto* text = GetComponent<Text>())
        preferred = {text->preferredWidth(), text->preferredHeight()};
    else
        return;
    // Starting from the current size preserves an Unconstrained axis: 200x50 with preferred 120x80
    // and a vertical fit becomes 200x80.
    Vector2 size = self.size();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    self.SetSize(size);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

}  // namespace engine::ui
