/*
 * Keeps one label in step with the current hint. Show makes the newest caption current, Hide
 * clears the line only for the caption that holds it, and LateUpdate clears up after a caption
 * that vanished without a Hide.
 */
#include "game/tutorial/TutorialCaptionView.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/tutorial/HintCaption.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialCaptionView)

void TutorialCaptionView::Reflect(engine::FieldVisitor& v) { v.Field("_label", _label); }

void TutorialCaptionView::Awake() {
    // A hint enabled earlier may already have called Show, and its words must stay up.
    if (!_current)
        if (engine::ui::Text* label = _label.Get()) label->gameObject()->SetActive(false);
}

void TutorialCaptionView::Show(HintCaption* caption) {
    engine::ui::Text* label = _label.Get();
    if (!caption || !label) return;
    _current.Reset(caption);
    label->SetText(caption->Caption());
    label->gameObject()->SetActive(true);
}

void TutorialCaptionView::Hide(HintCaption* caption) {
    // If hint B is shown before hint A goes off, A's late Hide must not blank B's words.
    if (caption != _current.Get()) return;
    _current.Reset(nullptr);
    if (engine::ui::Text* label = _label.Get()) label->gameObject()->SetActive(false);
}

void TutorialCaptionView::LateUpdate() {
    // IsShown is true only with a label present, so the label needs no check of its own here.
    if (!_current && IsShown()) _label->gameObject()->SetActive(false);
}

bool TutorialCaptionView::IsShown() const {
    const engine::ui::Text* label = _label.Get();
    return label && label->gameObject()->activeSelf();
}

}  // namespace Tutorial
