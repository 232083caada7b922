/*
 * Takes corner radius and sprite from content into its own fields, then hands them to the Image
 * setters when the panel awakes.
 */
#include "apps/tubula/showcase/ShowcasePanel.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

namespace tubula {

void ShowcasePanel::Reflect(engine::FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("cornerRadius", cornerRadius);
    v.Field("sprite", sprite);
}

void ShowcasePanel::Awake() {
    SetCornerRadius(cornerRadius);
    SetSprite(sprite);
}

}  // namespace tubula

using tubula::ShowcasePanel;
TUBULA_REGISTER_COMPONENT(ShowcasePanel)
