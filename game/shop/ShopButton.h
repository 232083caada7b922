#pragma once
// The shop button of the game window: pressing it opens the shop; its animator carries the
// level-start prompt (triggers "Show", "Hide", "Shake").
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class MyButton;
class ShopWindow;
namespace engine::anim {
class Animator;
}

class ShopButton : public engine::Component {
public:
    static const int ShowHash;
    static const int HideHash;
    static const int ShakeHash;

    void Show();
    void Hide();
    void Shake();
    MyButton* Button() const { return _button.Get(); }

    void Awake() override;
    void OnDestroy() override { _click.Reset(); }
    void Reflect(engine::FieldVisitor& v) override;

private:
    void SetTrigger(int id);

    engine::Ref<MyButton> _button;
    engine::Ref<ShopWindow> _window;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Subscription _click;
};
