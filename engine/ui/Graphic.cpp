#include "engine/ui/Graphic.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (GameObject* go = gameObject(); go; go = go->parentObject())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

UIDrawItem Graphic::MakeItem(const Rect& localRect, const UIDrawContext& context) const {
    UIDrawItem item;
    UIDrawList::PlaceItem(*rectTransform(), localRect, context.screenHeight, item);
    item.color = color_;
    item.color.a *= context.alpha;
    item.clipped = context.clipped;
    item.clip = context.clip;
    item.camera = context.camera;
    item.source = this;
    return item;
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget_);
}

}  // namespace engine::ui
