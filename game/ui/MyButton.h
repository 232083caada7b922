#pragma once
// Every button of the game: sits next to a platform button (engine::ui::Button) and turns its
// click into OnClick plus a light haptic tick. A button marked not interactable keeps its
// platform button enabled, so a press still shrinks it (the platform button's 1 -> 0.92 -> 1
// scale tween), but the click raises nothing; with both sprites set, the image shows `_off`
// instead of `_on` meanwhile, so the player sees a greyed button rather than none.
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class MyButton : public engine::Component {
public:
    engine::Event<> OnClick;

    virtual void SetInteractable(bool value);
    bool Interactable() const { return interactable; }

    // The platform button and the image on the same object (null when there is none).
    engine::ui::Button* PlatformButton() const { return button.Get(); }
    engine::ui::Image* ButtonImage() const { return image.Get(); }
    // Set-up for code-built interfaces (content sets them as fields).
    void SetSprites(std::string on, std::string off);

    // Finds the image and the platform button (adding a platform button when the object has
    // none, so the press animation and clicks work) and listens to its clicks.
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The platform button was clicked: OnClick and a LightImpact tick, only while
    // interactable. Subclasses extend it and call this first.
    virtual void ClickButton();
    void LookUpParts();

    bool interactable = true;
    engine::Ref<engine::ui::Image> image;
    std::string _on;
    std::string _off;
    engine::Ref<engine::ui::Button> button;

private:
    engine::Subscription _platformClick;
};
