/*
 * Queues one draw item that names the source camera as its picture, leaving without drawing when
 * there is no active camera or no area to fill.
 */
#include "engine/ui/RawImage.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(RawImage)

void RawImage::Populate(UIDrawList& list, const UIDrawContext& context) const {
    const Camera* source = camera_.Get();
    if (!source || !source->isActiveAndEnabled()) return;
    auto* rt = rectTransform();
    if (!rt) return;
    Rect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return;
    UIDrawItem item = MakeItem(local, context);
    item.picture = source;
    // The radius is in the element's own units, so the vertical world scale converts it: 40 at
    // scale 1.5 becomes 60.
    item.cornerRadius = cornerRadius_ * rt->transform()->lossyScale().y;
    list.Add(std::move(item));
}

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("camera", camera_);
    v.Field("cornerRadius", cornerRadius_);
    if (cornerRadius_ < 0) cornerRadius_ = 0;
}

}  // namespace engine::ui
