/*
 * Turns the two catalogues into live shop items and routes events between items, tab viewers,
 * buttons and the preview stand. Start creates and wires the items, then gives each viewer raw
 * pointers to those the window owns. A tap comes back from a viewer through OnItemSelected, which
 * equips an owned good and shows the model; a purchase goes through the handlers added in Start
 * and Bind, which store the flag and call the asset. Enable brings items up to date with ownership
 * gained elsewhere, and _canChangeTabs holds the tabs still while a viewer constrains input.
 */
#include "game/shop/ShopWindow.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Camera.h"
#include "game/feedback/MyVibration.h"
#include "game/services/MyAdsManager.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemData.h"
#include "game/shop/ShopItemDataList.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopItemsStateHandler.h"
#include "game/shop/ShopModelViewer.h"
#include "game/shop/VIPShopContentViewer.h"
#include "game/shop/VIPShopItem.h"
#include "game/shop/VIPShopItemsStateHandler.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(ShopWindow)

using Corvanta::MyHapticTypes;
using Corvanta::MyVibration;
using Corvanta::Scripts::MyAds::MyAdsManager;

void ShopWindow::Start() {
    // Enable creates this map too, so either may run first; an Enable before Start finds the map
    // empty and has nothing to bring up to date.
    if (!_itemsByData) _itemsByData = std::make_unique<std::map<const ShopItemData*, ShopItem*>>();
    for (ShopContentViewer* viewer : {static_cast<ShopContentViewer*>(_rulleteContentViewer.Get()),
                                      static_cast<ShopContentViewer*>(_vipContentViewer.Get())})
        if (viewer) _subscriptions.push_back(viewer->ItemSelected.Add([this](ShopItemView* v) { OnItemSelected(v); }));
    if (auto* r = _rulleteContentViewer.Get())
        _subscriptions.push_back(r->InputConstrained.Add([this](bool state) { OnInputConstrained(state); }));
    if (auto* b = _rulleteTabButton.Get())
        _subscriptions.push_back(b->OnClick.Add([this] {
            // The flag is tested at click time because the tab buttons' interactable state already
            // marks which tab is open.
            if (_canChangeTabs) ShowTab(_rulleteContentViewer.Get());
        }));
    if (auto* b = _vipTabButton.Get())
        _subscriptions.push_back(b->OnClick.Add([this] {
            if (_canChangeTabs) ShowTab(_vipContentViewer.Get());
        }));
    if (auto* b = _exitButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { Enable(false); }));
    _subscriptions.push_back(OnEnableAll.Add([this](bool shown) { ShowPreview(shown); }));
    // The subscription above reports later changes only, so the camera's starting state is set
    // here.
    ShowPreview(IsShown());

    if (_rulleteItemDataList)
        for (const auto& data : _rulleteItemDataList->Data()) {
            const std::string name = data->Name();
            // Ownership is settled in the constructor, before any handler is attached, so
            // restoring an owned good neither stores its flag again nor equips it.
            bool owned = data->IsPurchasedExternaly() || ShopItemsStateHandler::IsPurchased(name);
            auto item = std::make_unique<ShopItem>(data->Icon(), data->Model(), data->ShouldRotateOnStand(), owned);
            // The name is captured by value because the handler outlives this loop iteration.
            _subscriptions.push_back(item->Purchased.Add([name] { ShopItemsStateHandler::SetPurchaseStatus(name, true); }));
            Bind(item.get(), data);
            _rulleteItems.push_back(std::move(item));
        }
    if (_vipItemDataList)
        for (const auto& data : _vipItemDataList->Data()) {
            const std::string name = data->Name();
            bool owned = data->IsPurchasedExternaly() || VIPShopItemsStateHandler::IsPurchased(name);
            // The stored count seeds the item, so progress such as 2 of 3 videos carries on from
            // there.
            int watched = VIPShopItemsStateHandler::GetAdsWatched(name);
            auto item = std::make_unique<VIPShopItem>(data->Icon(), data->Model(), data->ShouldRotateOnStand(),
                                                      _vipItemAdsRequired, watched, owned);
            _subscriptions.push_back(item->Purchased.Add([name] { VIPShopItemsStateHandler::SetPurchaseStatus(name, true); }));
            _subscriptions.push_back(
                item->AdsWatchedChanged.Add([name](int n) { VIPShopItemsStateHandler::SetAdsWatched(name, n); }));
            Bind(item.get(), data);
            _vipItems.push_back(std::move(item));
        }

    if (auto* r = _rulleteContentViewer.Get()) {
        std::vector<ShopItem*> items;
        for (auto& i : _rulleteItems) items.push_back(i.get());
        r->Init(items);
    }
    if (auto* vip = _vipContentViewer.Get()) {
        std::vector<ShopItem*> items;
        for (auto& i : _vipItems) items.push_back(i.get());
        vip->Init(items);
    }
    if (ShopModelViewer* stand = _shopModelViewer.Get())
        _subscriptions.push_back(Purchased.Add([stand] { stand->FireParticles(); }));
    // ShowTab hides only the tab it replaces, and there is none yet, so both are hidden first
    // whatever state the scene left them in. Both viewers have their items by now.
    HideAllTabs();
    ShowTab(_rulleteContentViewer.Get());
}

// Ties an item to its asset in both directions. The handler and _itemsByData hold raw asset
// pointers, which stay valid because _dataByItem keeps a shared pointer to the same asset.
// _itemsByData has one entry per asset, so the last item bound to an asset is the one Enable
// checks.
void ShopWindow::Bind(ShopItem* item, const std::shared_ptr<ShopItemData>& data) {
    ShopItemData* asset = data.get();
    _subscriptions.push_back(item->Purchased.Add([this, asset] {
        asset->OnPurchase();
        // The asset hears of each purchase, but the window's own event, and with it the stand's
        // particles, is kept for purchases made in view.
        if (IsShown()) Purchased.Raise();
    }));
    (*_itemsByData)[asset] = item;
    _dataByItem[item] = data;
}

void ShopWindow::Enable(bool enabled) {
    if (!_itemsByData) _itemsByData = std::make_unique<std::map<const ShopItemData*, ShopItem*>>();
    // This runs before the base call shows the window, so goods found owned at opening do not
    // count as bought in view. Items already owned are skipped and so are not purchased twice.
    if (enabled)
        for (auto& [data, item] : *_itemsByData)
            if (!item->IsPurchased() && data->IsPurchasedExternaly()) item->Purchase();
    CanvasGroupBased::Enable(enabled);
}

void ShopWindow::OnEnable() {
    _rewarded = MyAdsManager::RewardedEnable([this](bool available) { RewardedAvailable(available); });
}

void ShopWindow::OnDisable() { MyAdsManager::RewardedDisable(_rewarded); }

void ShopWindow::OnDestroy() {
    // The handlers capture this, so their handles are dropped before the window goes away.
    _subscriptions.clear();
    _rewarded.Reset();
}

// Both viewers are told, including the one whose tab is hidden, so its state is current when the
// player switches to it.
void ShopWindow::RewardedAvailable(bool available) {
    if (auto* r = _rulleteContentViewer.Get()) r->OnRewardedLoaded(available);
    if (auto* v = _vipContentViewer.Get()) v->OnRewardedLoaded(available);
}

void ShopWindow::OnItemSelected(ShopItemView* view) {
    ShopItem* item = view ? view->Item() : nullptr;
    if (!item) return;
    // The tab's own selection while the window is hidden (at start-up) previews only: it
    // must neither change what the player wears nor buzz.
    auto it = _dataByItem.find(item);
    // OnPurchase doubles as equipping: selecting an owned good puts it on again, while one not
    // owned is only previewed.
    if (IsShown() && item->IsPurchased() && it != _dataByItem.end()) it->second->OnPurchase();
    ShopModelViewer* stand = _shopModelViewer.Get();
    if (stand) stand->SetModel(item->Model(), item->IsPurchased(), item->ShouldRotateOnStand());
    if (IsShown()) MyVibration::Haptic(MyHapticTypes::Selection);
}

void ShopWindow::ShowPreview(bool shown) {
    // A stand camera left on would draw for nothing, and could pass for the main camera
    // while the main one is off (the hat box's stage).
    if (engine::Camera* camera = _previewCamera.Get()) camera->gameObject()->SetActive(shown);
}

// While input is constrained the tabs are blocked through the flag and the exit button directly,
// so the player can neither switch tabs nor leave by that button.
void ShopWindow::OnInputConstrained(bool state) {
    _canChangeTabs = !state;
    if (auto* b = _exitButton.Get()) b->SetInteractable(!state);
}

MyButton* ShopWindow::TabButtonOf(ShopContentViewer* viewer) const {
    // Without this test a null viewer would match an unset viewer reference and return that tab's
    // button.
    if (!viewer) return nullptr;
    if (viewer == static_cast<ShopContentViewer*>(_rulleteContentViewer.Get())) return _rulleteTabButton.Get();
    if (viewer == static_cast<ShopContentViewer*>(_vipContentViewer.Get())) return _vipTabButton.Get();
    return nullptr;
}

void ShopWindow::HideAllTabs() {
    for (ShopContentViewer* viewer : {static_cast<ShopContentViewer*>(_rulleteContentViewer.Get()),
                                      static_cast<ShopContentViewer*>(_vipContentViewer.Get())}) {
        if (!viewer) continue;
        viewer->gameObject()->SetActive(false);
        if (MyButton* b = TabButtonOf(viewer)) b->SetInteractable(true);
    }
}

void ShopWindow::ShowTab(ShopContentViewer* viewer) {
    if (!viewer) return;
    // The old tab is released before the new one is set. If both are the same viewer, it is
    // switched off and on again and still ends active with its button disabled; the reverse order
    // would leave it hidden.
    if (_currentContentViewer) {
        if (MyButton* b = TabButtonOf(_currentContentViewer)) b->SetInteractable(true);
        _currentContentViewer->gameObject()->SetActive(false);
    }
    _currentContentViewer = viewer;
    if (MyButton* b = TabButtonOf(viewer)) b->SetInteractable(false);
    viewer->gameObject()->SetActive(true);
}

void ShopWindow::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("_rulleteItemDataList", _rulleteItemDataList);
    v.Field("_vipItemDataList", _vipItemDataList);
    v.Field("_vipItemAdsRequired", _vipItemAdsRequired);
    v.Field("_rulleteContentViewer", _rulleteContentViewer);
    v.Field("_vipContentViewer", _vipContentViewer);
    v.Field("_shopModelViewer", _shopModelViewer);
    v.Field("_rulleteTabButton", _rulleteTabButton);
    v.Field("_vipTabButton", _vipTabButton);
    v.Field("_exitButton", _exitButton);
    v.Field("_previewCamera", _previewCamera);
}
