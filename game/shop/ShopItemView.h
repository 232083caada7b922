#pragma once
// One cell of a shop page: the good's icon on a background that tells owned from not owned
// (with a lock on goods not owned) and a frame while selected. Tapping it raises Selected.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class MyButton;
class ShopItem;
namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class ShopItemView : public engine::Component {
public:
    engine::Event<> Selected;

    virtual void Init(ShopItem* item);
    virtual void UpdatePurchasedStatusView();

    void Select() { Selected.Raise(); }
    void EnableHighlight();
    void DisableHighlight();
    bool IsHighlighted() const;
    ShopItem* Item() const { return _item; }
    bool LockShown() const;
    MyButton* Button() const { return _button.Get(); }
    engine::ui::Image* Background() const { return _background.Get(); }
    engine::ui::Image* IconImage() const { return _icon.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<MyButton> _button;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> _highlightImage;
    engine::Ref<engine::GameObject> _lock;
    std::string _purchasedBackground;
    std::string _availableBackground;

private:
    ShopItem* _item = nullptr;
    engine::Subscription _purchased;
    engine::Subscription _click;
};
