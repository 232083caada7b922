/*
 * Each root canvas is laid out, then its object tree is walked depth first, so a parent's items
 * come before its children's and later siblings land on top. Clip and opacity travel down in the
 * context while items gather in the one shared list. PlaceItem converts a local rectangle into the
 * top-down pixels and angle an item stores.
 */
#include "engine/ui/UIDrawList.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The context is a copy, so a mask found here narrows this object and its descendants but not its
// siblings.
void Collect(const GameObject& go, UIDrawContext context, UIDrawList& list) {
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = go.GetComponent<RectTransform>()) {
            Rect r = UIDrawList::ToTopDown(rt->screenRect(), context.screenHeight);
            // Nested masks can only shrink the clip: x 0 to 100 inside x 50 to 150 leaves 50 to
            // 100.
            context.clip = context.clipped ? Rect::Intersect(context.clip, r) : r;
            context.clipped = true;
        }
    }
    auto graphics = go.GetComponents<Graphic>();
    if (!graphics.empty()) {
        context.alpha = CanvasGroup::CombinedFor(&go).alpha;
        for (auto* g : graphics)
            if (g->enabled() && context.alpha > 0) g->Populate(list, context);
    }
    for (const auto& child : go.children())
        if (child->activeSelf()) Collect(*child, context, list);
}

}  // namespace

void UIDrawList::Build() {
    items_.clear();
    for (auto* canvas : Canvas::RootCanvasesInDrawOrder()) {
        canvas->UpdateLayout();
        UIDrawContext context;
        context.camera = canvas->renderCamera();
        context.screenHeight = static_cast<float>(Camera::pixelHeight());
        Collect(*canvas->gameObject(), context, *this);
    }
}

void UIDrawList::PlaceItem(const RectTransform& rt, const Rect& localRect, float screenHeight, UIDrawItem& item) {
    const Transform* t = rt.transform();
    Vector2 bl(t->TransformPoint({localRect.xMin(), localRect.yMin(), 0}));
    Vector2 tl(t->TransformPoint({localRect.xMin(), localRect.yMax(), 0}));
    Vector2 br(t->TransformPoint({localRect.xMax(), localRect.yMin(), 0}));
    Vector2 tr(t->TransformPoint({localRect.xMax(), localRect.yMax(), 0}));
    Vector2 centre = (bl + tl + br + tr) * 0.25f;
    float width = glm::length(br - bl), height = glm::length(tl - bl);
    // The angle is taken while y still points up, which keeps positive values counter-clockwise on
    // screen.
    item.rotation = std::atan2(br.y - bl.y, br.x - bl.x) * math::Rad2Deg;
    if (std::abs(item.rotation) < 1e-4f) item.rotation = 0;
    // With screenHeight 1080, centre.y 100 and height 40, the top edge is 1080 - 100 - 20 = 960.
    item.rect = {centre.x - width * 0.5f, screenHeight - centre.y - height * 0.5f, width, height};
}

}  // namespace engine::ui
