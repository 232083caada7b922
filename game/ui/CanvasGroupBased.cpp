#include "game/ui/CanvasGroupBased.h"

#include "engine/anim/Ease.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

void CanvasGroupBased::Reflect(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("_panel", _panel);
    v.Field("_showDuration", _showDuration);
}

void CanvasGroupBased::Enable(bool enabled) { Apply(enabled, -1); }

// Negative durations become 0, since Apply reads a negative fade as the window's own show.
void CanvasGroupBased::Enable(bool enabled, float duration) { Apply(enabled, duration < 0 ? 0 : duration); }

void CanvasGroupBased::Apply(bool enabled, float fade) {
    _isShown = enabled;
    _fade.Kill();
    _grow.Kill();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    engine::Transform* panel = _panel.Get();
    const bool ownShow = fade < 0;
    const float duration = ownShow ? (enabled ? _showDuration : 0) : fade;
    if (group) {
        if (duration > 0) {
            if (enabled && ownShow) group->SetAlpha(0);
            _fade = engine::anim::Tween::Fade(group, enabled ? 1.0f : 0.0f, duration).SetEase(engine::anim::Ease::OutQuad);
        } else {
            group->SetAlpha(enabled ? 1.0f : 0.0f);
        }
        group->SetBlocksRaycasts(enabled);
        group->SetInteractable(enabled);
    }
    if (panel) {
        if (enabled && ownShow && duration > 0) {
            panel->SetLocalScale(engine::Vector3(ShowStartScale));
            _grow = engine::anim::Tween::Scale(panel, engine::Vector3(1.0f), duration * 1.4f)
                        .SetEase(engine::anim::Ease::OutBack);
        } else {
            panel->SetLocalScale(engine::Vector3(1.0f));
        }
    }
    // A window over the board lets go of every finger, so the joystick goes even while the
    // finger that steered stays down, and nothing steers beneath the window.
    if (enabled && CoversBoard()) engine::ui::EventSystem::current().CancelAll();
    DoEnable(enabled);
}

void CanvasGroupBased::EnableInteractable(bool enabled) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksRaycasts(enabled);
        group->SetInteractable(enabled);
    }
    OnEnableInteractable.Raise(enabled);
}
