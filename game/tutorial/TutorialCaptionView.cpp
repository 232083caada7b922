#include "game/tutorial/TutorialCaptionView.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/tube/BoardEdges.h"
#include "game/tutorial/HintCaption.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialCaptionView)

void TutorialCaptionView::Reflect(engine::FieldVisitor& v) {
    v.Field("_label", _label);
    v.Field("_clearance", _clearance);
}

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
    Place();
}

void TutorialCaptionView::Hide(HintCaption* caption) {
    // If hint B is shown before hint A goes off, A's late Hide must not blank B's words.
    if (caption != _current.Get()) return;
    _current.Reset(nullptr);
    if (engine::ui::Text* label = _label.Get()) label->gameObject()->SetActive(false);
}

void TutorialCaptionView::LateUpdate() {
    if (!_current && IsShown()) _label->gameObject()->SetActive(false);
    // A won level (a skipped one too) has no more to teach: its words do not peek out
    // round the victory window above the board.
    const auto* manager = engine::FindObjectOfType<LevelManager>();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (IsShown() && level && level->IsCompleted()) _label->gameObject()->SetActive(false);
    if (IsShown()) Place();
}

bool TutorialCaptionView::Place() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    const engine::Camera* camera = engine::Camera::main();
    const auto* manager = engine::FindObjectOfType<LevelManager>();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    const BoardEdges* board = level ? level->gameObject()->GetComponentInChildren<BoardEdges>() : nullptr;
    engine::Bounds bounds;
    if (!rect || !camera || !board || !board->BoardBounds(bounds)) return false;
    // The rim nearest the camera, along the board's top edge.
    const engine::Vector3 rim = camera->WorldToScreenPoint({bounds.center().x, bounds.max.y, bounds.min.z});
    const engine::Vector2 screen{float(engine::Camera::pixelWidth()), float(engine::Camera::pixelHeight())};
    const auto* scaler = engine::FindObjectOfType<engine::ui::CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
    if (scale <= 0) return false;
    // Anchored to the bottom edge with its pivot at its bottom: the position is its height.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, rim.y / scale + _clearance});
    return true;
}

bool TutorialCaptionView::IsShown() const {
    const engine::ui::Text* label = _label.Get();
    return label && label->gameObject()->activeSelf();
}

}  // namespace Tutorial
