#pragma once
// Base of everything the canvas draws. A graphic needs a RectTransform on its object; its
// `color` is multiplied by the opacity of the canvas groups above it. With raycastTarget it
// takes touches inside its rectangle (the event system finds the topmost one).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn on, or null.
    Canvas* canvas() const;

    // Adds this graphic's items to the list.
    virtual void Populate(UIDrawList& list, const UIDrawContext& context) const = 0;
    // Whether a screen point (origin bottom left) falls on the graphic.
    virtual bool Raycast(const Vector2& screenPoint) const;

    void Reflect(FieldVisitor& v) override;

protected:
    // An item of this graphic's colour and context, placed over localRect.
    UIDrawItem MakeItem(const Rect& localRect, const UIDrawContext& context) const;

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
