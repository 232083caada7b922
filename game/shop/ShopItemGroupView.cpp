/*
 * Collects a page's cells under one parent; item cells are also listed for selection and the
 * roulette, while empty cells are only placed.
 */
#include "game/shop/ShopItemGroupView.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shop/ShopItemView.h"

TUBULA_REGISTER_COMPONENT(ShopItemGroupView)

void ShopItemGroupView::Place(engine::Transform* cell) {
    if (!cell) return;
    engine::Transform* parent = _itemViewsParent ? _itemViewsParent.Get() : transform();
    cell->SetParent(parent, false);
    // Local position and scale are relative to the parent, so they are reset after the new one is
    // set.
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalScale({1, 1, 1});
}

void ShopItemGroupView::AddItemView(ShopItemView* view) {
    if (!view) return;
    Place(view->transform());
    _itemViews.push_back(view);
}

void ShopItemGroupView::AddEmptyCell(engine::Transform* cell) { Place(cell); }

void ShopItemGroupView::Reflect(engine::FieldVisitor& v) { v.Field("_itemViewsParent", _itemViewsParent); }
