#pragma once
// One shop tab: its goods cut into pages of `_itemsPerGroup` cells (the last page padded
// with empty cells) on a horizontal scroll view, side buttons and a swipe to turn the page,
// a "2/3" label, and the selected cell, which the shop window previews.
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/shop/ShopItemGroup.h"

class MyButton;
class ShopItem;
class ShopItemGroupView;
class ShopItemView;
namespace engine {
class GameObject;
class Prefab;
class Transform;
namespace ui {
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

class ShopContentViewer : public engine::Component {
public:
    engine::Event<ShopItemView*> ItemSelected;

    virtual void Init(const std::vector<ShopItem*>& items);
    virtual void OnRewardedLoaded(bool isLoaded) { (void)isLoaded; }

    ShopItemView* SelectedItemView() const { return _selectedItemView; }
    int SelectedItemGroupIndex() const { return _selectedItemGroupIndex; }
    void SetSelectedItemGroupIndex(int index);
    const ShopItemGroup& CurrentItemGroup() const { return _groups.at(static_cast<std::size_t>(_selectedItemGroupIndex)); }
    const std::vector<ShopItemGroup>& Groups() const { return _groups; }
    const std::vector<ShopItemGroupView*>& GroupsViews() const { return _groupsViews; }

    MyButton* LeftButton() const { return _leftButton.Get(); }
    MyButton* RightButton() const { return _rightButton.Get(); }
    engine::GameObject* GroupIndexWindow() const { return _groupIndexWindow.Get(); }
    engine::ui::Text* GroupIndexText() const { return _groupIndexText.Get(); }
    engine::ui::ScrollRect* ScrollView() const { return _scrollRect.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    virtual void OnItemSelection(ShopItemView* itemView) { SelectView(itemView); }
    virtual void OnItemGroupIndexChange() {}
    // The non-virtual selection: moves the highlight and raises ItemSelected.
    void SelectView(ShopItemView* itemView);
    void UpdateSideButtons();
    void UpdateGroupIndexText();
    void UpdateScrollRectPosition();
    // Swipes turn no page while the tab's input is held.
    void SetSwipesEnabled(bool enabled);

    engine::Ref<MyButton> _leftButton;
    engine::Ref<MyButton> _rightButton;

private:
    void TurnPage(int step);
    void PageSnapped(int page);

    int _itemsPerGroup = 9;
    float _scrollDuration = 0.3f;  // seconds of the eased glide between pages
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::Transform> _contentParent;
    engine::Ref<engine::GameObject> _groupIndexWindow;
    engine::Ref<engine::ui::Text> _groupIndexText;
    std::shared_ptr<engine::Prefab> _groupViewTemplate;
    std::shared_ptr<engine::Prefab> _itemViewTemplate;
    std::shared_ptr<engine::Prefab> _emptyCellTemplate;

    ShopItemView* _selectedItemView = nullptr;
    std::vector<ShopItemGroup> _groups;
    std::vector<ShopItemGroupView*> _groupsViews;
    int _selectedItemGroupIndex = 0;
    bool _initialized = false;

    std::vector<engine::Subscription> _cellSubscriptions;
    engine::Subscription _left, _right, _snapped;
};
