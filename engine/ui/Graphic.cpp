/*
 * Gives drawable components their common parts: the lookup of their rectangle and root canvas, a
 * hit test on the rectangle, and a draw item already filled with colour, clip and camera. A
 * subclass's Populate starts from MakeItem and adds what is its own. The animated property and the
 * two tweens change the colour through SetColor, and the next MakeItem picks it up.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/anim/Tween.h"

namespace engine::ui {

namespace {
// Animator clips' "color" sets the object's graphic.
bool ApplyColor(GameObject& go, const Vector4& v) {
    auto* g = go.GetComponent<Graphic>();
    if (g) g->SetColor(v);
    return g != nullptr;
}
bool ReadColor(GameObject& go, Vector4& v) {
    auto* g = go.GetComponent<Graphic>();
    if (g) v = g->color();
    return g != nullptr;
}
// An object at namespace scope, so its constructor runs during static initialisation and no other
// code has to name it.
const anim::AnimatedPropertyRegistry::Entry colorProperty(anim::AnimatedProperty::Color, &ApplyColor, &ReadColor);
}  // namespace

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    // Overwritten on the way up, so the outermost canvas wins: with one canvas on a panel and one
    // on its root, the root's is returned.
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
    // rectTransform() is dereferenced without a test, so callers must have checked that it is not
    // null.
    UIDrawList::PlaceItem(*rectTransform(), localRect, context.screenHeight, item);
    item.color = color_;
    // Only the item's copy is faded: an alpha of 0.5 under a group opacity of 0.5 is drawn at
    // 0.25, while color_ keeps 0.5.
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

namespace engine::anim {

// Property works on Vector4 values, so the alpha travels in x and the other three components are
// unused.
Tween Tween::Fade(ui::Graphic* g, float to, float duration) {
    return Property(
        g, [g] { return Vector4(g->color().a, 0, 0, 0); },
        [g](const Vector4& v) {
            // Read afresh at each step, so red, green and blue set by other code during the fade
            // are kept.
            Color c = g->color();
            c.a = v.x;
            g->SetColor(c);
        },
        Vector4(to, 0, 0, 0), duration);
}

Tween Tween::ColorTo(ui::Graphic* g, const Color& to, float duration) {
    return Property(g, [g] { return g->color(); }, [g](const Vector4& v) { g->SetColor(v); }, to, duration);
}

}  // namespace engine::anim
