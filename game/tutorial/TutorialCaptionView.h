#pragma once
// The one caption line of the tutorial on the game's interface, above the play field and
// below the windows: it shows the caption of the hint that is on, and nothing otherwise.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace Tutorial {

class HintCaption;

class TutorialCaptionView : public engine::Component {
public:
    void Show(HintCaption* caption);
    // Hides the line if it shows this caption.
    void Hide(HintCaption* caption);
    bool IsShown() const;

    void Awake() override;
    // A hint that went away with its level takes its words with it.
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<HintCaption> _current;
};

}  // namespace Tutorial
