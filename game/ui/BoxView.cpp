/*
 * Shows progress by shrinking the shadow over the box picture; the main image itself is not
 * changed.
 */
#include "game/ui/BoxView.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

TUBULA_REGISTER_COMPONENT(BoxView)

void BoxView::Fill(float ratio) {
    // The shadow is the complement: a ratio of 0.2 leaves 0.8 of it covered. The ratio is not
    // clamped here.
    if (auto* shadow = _shadowFillImage.Get()) shadow->SetFillAmount(1 - ratio);
}

void BoxView::Reflect(engine::FieldVisitor& v) {
    v.Field("_mainImage", _mainImage);
    v.Field("_shadowFillImage", _shadowFillImage);
}
