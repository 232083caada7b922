#include "game/devtools/LevelListScroll.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

TUBULA_REGISTER_COMPONENT(LevelListScroll)

bool LevelListScroll::ContentRect(engine::ui::Rect& out) const {
    const engine::ui::RectTransform* content = _content.Get();
    if (!content) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    engine::Transform* t = content->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        auto* rect = child->activeSelf() ? child->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) continue;
        const engine::ui::Rect r = rect->screenRect();
        x0 = any ? std::min(x0, r.xMin()) : r.xMin();
        y0 = any ? std::min(y0, r.yMin()) : r.yMin();
        x1 = any ? std::max(x1, r.xMax()) : r.xMax();
        y1 = any ? std::max(y1, r.yMax()) : r.yMax();
        any = true;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

void LevelListScroll::ScrollBy(float pixels) {
    auto* view = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* content = _content.Get();
    if (!view || !content) return;
    engine::ui::Canvas::UpdateAllLayouts();
    const engine::ui::Rect viewRect = view->screenRect();
    engine::ui::Rect all;
    if (!ContentRect(all) || viewRect.height <= 0) return;
    // Up brings the lower rows in until the last row's bottom reaches the list's bottom;
    // down until the first row's top is back at the list's top.
    const float most = std::max(0.0f, viewRect.yMin() - all.yMin());
    const float least = std::min(0.0f, viewRect.yMax() - all.yMax());
    const float shift = std::clamp(pixels, least, most);
    if (shift == 0) return;
    // Screen pixels to the content's local units, through the list's own scale.
    const float perPixel = view->rect().height / viewRect.height;
    engine::Transform* t = content->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y + shift * perPixel, p.z});
}

void LevelListScroll::OnBeginDrag(engine::ui::PointerEventData& e) { _lastPointerY = e.position.y; }

void LevelListScroll::OnDrag(engine::ui::PointerEventData& e) {
    ScrollBy(e.position.y - _lastPointerY);
    _lastPointerY = e.position.y;
}

void LevelListScroll::Reflect(engine::FieldVisitor& v) { v.Field("content", _content); }
