#pragma once
// The one caption line of the tutorial on the game's interface, above the play field and
// below the windows: it shows the caption of the hint that is on, and nothing otherwise. It
// sits just above the board's top rim, wherever the camera put the board on this screen,
// so its words never straddle the rim.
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

    // Moves the caption above the current level's board (false without a board, a camera or
    // a laid-out caption: it then stays where the content put it).
    bool Place();

private:
    float _clearance = 16.0f;  // reference pixels between the rim and the caption
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<HintCaption> _current;
};

}  // namespace Tutorial
