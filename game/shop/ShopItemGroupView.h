#pragma once
// One page of a shop tab: its cells sit under `_itemViewsParent`, whose layout arranges
// them; ItemViews lists the item cells in order (empty cells are not in it).
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class ShopItemView;
namespace engine {
class Transform;
}

class ShopItemGroupView : public engine::Component {
public:
    void AddItemView(ShopItemView* view);
    void AddEmptyCell(engine::Transform* cell);
    const std::vector<ShopItemView*>& ItemViews() const { return _itemViews; }

    void Reflect(engine::FieldVisitor& v) override;

private:
    void Place(engine::Transform* cell);

    engine::Ref<engine::Transform> _itemViewsParent;
    std::vector<ShopItemView*> _itemViews;
};
