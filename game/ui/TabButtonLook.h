#pragma once
// The look of a tab's button. A window marks its open tab by making that tab's button not
// interactable; this shows it: the open tab bright and raised a little, with a light label,
// the others pale with a darker label. It follows the button's state every frame.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class MyButton;
namespace engine::ui {
class Text;
}

class TabButtonLook : public engine::Component {
public:
    // Whether the button shows the open tab's look.
    bool ShowsOpen() const { return _applied == 1; }
    const engine::Color& OpenColor() const { return _openColor; }
    const engine::Color& ClosedColor() const { return _closedColor; }

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void Apply(bool open);

    engine::Ref<MyButton> _button;  // none: the button on this object
    engine::Ref<engine::ui::Text> _label;
    engine::Color _openColor{0.54f, 0.42f, 0.94f, 1};
    engine::Color _closedColor{0.87f, 0.83f, 0.97f, 1};
    engine::Color _openLabelColor{1, 1, 1, 1};
    engine::Color _closedLabelColor{0.42f, 0.35f, 0.69f, 1};
    float _raise = 10;  // canvas units the open tab stands up

    engine::Vector2 _restPosition{0, 0};
    int _applied = -1;  // -1 nothing yet, 0 closed, 1 open
};
