#pragma once
// Scrolls the developer panel's level buttons up and down under the finger: a drag that
// starts anywhere on the list (a button included) moves its content, which stays between
// the list's top and bottom edges. A catalogue of a hundred and more levels then fits in the
// panel without running over the controls below it.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class RectTransform;
}

class LevelListScroll : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler {
public:
    void SetContent(engine::ui::RectTransform* content) { _content.Reset(content); }
    engine::ui::RectTransform* Content() const { return _content.Get(); }
    // Moves the content by `pixels` on the screen (up positive), kept within the list.
    void ScrollBy(float pixels);
    // The screen rectangle all the content's children cover (false with none).
    bool ContentRect(engine::ui::Rect& out) const;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::RectTransform> _content;
    float _lastPointerY = 0;
};
