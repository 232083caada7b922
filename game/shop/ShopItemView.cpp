/*
 * Ties one good to the widgets of its cell: the button's click is passed on as Selected, and the
 * good's Purchased event redraws the background and lock. Init may be called again with another
 * good, or with null; the cell points to the good without owning it.
 */
#include "game/shop/ShopItemView.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/shop/ShopItem.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(ShopItemView)

void ShopItemView::Awake() {
    if (MyButton* b = _button.Get()) _click = b->OnClick.Add([this] { Select(); });
}

void ShopItemView::OnDestroy() {
    _click.Reset();
    _purchased.Reset();
}

void ShopItemView::Init(ShopItem* item) {
    // The old good's subscription goes first, so its purchase no longer redraws a cell that now
    // shows another.
    _purchased.Reset();
    _item = item;
    if (_item) _purchased = _item->Purchased.Add([this] { UpdatePurchasedStatusView(); });
    UpdatePurchasedStatusView();
    if (auto* icon = _icon.Get()) icon->SetSprite(_item ? _item->Icon() : std::string());
    DisableHighlight();
}

void ShopItemView::UpdatePurchasedStatusView() {
    // A cell without a good counts as not owned and shows the lock.
    bool owned = _item && _item->IsPurchased();
    if (auto* background = _background.Get()) {
        const std::string& sprite = owned ? _purchasedBackground : _availableBackground;
        // When no sprite is named for this state, the background stays as it is.
        if (!sprite.empty()) background->SetSprite(sprite);
    }
    if (auto* lock = _lock.Get()) lock->SetActive(!owned);
}

void ShopItemView::EnableHighlight() {
    if (auto* h = _highlightImage.Get()) h->SetActive(true);
}

void ShopItemView::DisableHighlight() {
    if (auto* h = _highlightImage.Get()) h->SetActive(false);
}

bool ShopItemView::IsHighlighted() const { return _highlightImage && _highlightImage->activeSelf(); }

bool ShopItemView::LockShown() const { return _lock && _lock->activeSelf(); }

void ShopItemView::Reflect(engine::FieldVisitor& v) {
    v.Field("_background", _background);
    v.Field("_button", _button);
    v.Field("_icon", _icon);
    v.Field("_highlightImage", _highlightImage);
    v.Field("_lock", _lock);
    v.Field("_purchasedBackground", _purchasedBackground);
    v.Field("_availableBackground", _availableBackground);
}
