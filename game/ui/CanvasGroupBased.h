#pragma once
// The base of every window: shows and hides a panel through its canvas group (opacity,
// interactivity, blocking of touches) and tells listeners it did. The state switches at
// once; what the player sees eases in: with a show duration the opacity fades up and the
// panel grows from a little smaller, while hiding is always instant.
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

class CanvasGroupBased : public engine::Component {
public:
    static constexpr float ShowStartScale = 0.88f;

    // true when shown, false when hidden through Enable.
    engine::Event<bool> OnEnableAll;
    engine::Event<bool> OnEnableInteractable;

    bool IsShown() const { return _isShown; }
    engine::ui::CanvasGroup* Group() const { return canvasGroup.Get(); }

    // Shows or hides the window; shown it takes touches at once.
    virtual void Enable(bool enabled);
    // The same with the opacity faded over `duration` seconds.
    virtual void Enable(bool enabled, float duration);
    // Interactivity and touch blocking only; opacity and IsShown stay.
    virtual void EnableInteractable(bool enabled);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void DoEnable(bool value) { OnEnableAll.Raise(value); }
    // A window drawn over the board (victory, losing, shop): showing it lets go of every
    // finger on the screen. The game window's interface around the board does not.
    virtual bool CoversBoard() const { return false; }
    // The state switch shared by both Enable forms; `fade` < 0 picks the window's own show.
    void Apply(bool enabled, float fade);

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The panel that grows in while showing (none: only the opacity eases).
    engine::Ref<engine::Transform> _panel;
    float _showDuration = 0.25f;  // seconds of the ease-in; 0 shows at once

private:
    bool _isShown = false;
    engine::anim::Tween _fade;
    engine::anim::Tween _grow;
};
