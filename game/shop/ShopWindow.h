#pragma once
// The shop: the roulette tab and the VIP tab over the preview stand, and the exit. It builds
// the goods of both tabs from their catalogue lists once, before its first frame, binds each
// to its stored flags and to equipping, and raises Purchased for a purchase made while it is
// shown. Opening it marks owned what was won elsewhere (a hat from the hat box) meanwhile.
// The stand's own camera, whose picture the window shows, is on only while it is shown.
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/ui/CanvasGroupBased.h"

class MyButton;
class RulleteShopContentViewer;
class ShopContentViewer;
class ShopItem;
class ShopItemData;
class ShopItemDataList;
class ShopItemView;
class ShopModelViewer;
class VIPShopContentViewer;
class VIPShopItem;
namespace engine {
class Camera;
}

class ShopWindow : public CanvasGroupBased {
public:
    engine::Event<> Purchased;

    using CanvasGroupBased::Enable;
    void Enable(bool enabled) override;

    RulleteShopContentViewer* RulleteContentViewer() const { return _rulleteContentViewer.Get(); }
    VIPShopContentViewer* VipContentViewer() const { return _vipContentViewer.Get(); }
    ShopContentViewer* CurrentContentViewer() const { return _currentContentViewer; }
    MyButton* ExitButton() const { return _exitButton.Get(); }
    MyButton* RulleteTabButton() const { return _rulleteTabButton.Get(); }
    MyButton* VipTabButton() const { return _vipTabButton.Get(); }
    ShopModelViewer* ModelViewer() const { return _shopModelViewer.Get(); }
    engine::Camera* PreviewCamera() const { return _previewCamera.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    bool CoversBoard() const override { return true; }

private:
    void Bind(ShopItem* item, const std::shared_ptr<ShopItemData>& data);
    void OnItemSelected(ShopItemView* view);
    void OnInputConstrained(bool state);
    void HideAllTabs();
    void ShowTab(ShopContentViewer* viewer);
    MyButton* TabButtonOf(ShopContentViewer* viewer) const;
    void RewardedAvailable(bool available);
    void ShowPreview(bool shown);

    std::shared_ptr<ShopItemDataList> _rulleteItemDataList;
    std::shared_ptr<ShopItemDataList> _vipItemDataList;
    int _vipItemAdsRequired = 3;
    engine::Ref<RulleteShopContentViewer> _rulleteContentViewer;
    engine::Ref<VIPShopContentViewer> _vipContentViewer;
    engine::Ref<ShopModelViewer> _shopModelViewer;
    engine::Ref<MyButton> _rulleteTabButton;
    engine::Ref<MyButton> _vipTabButton;
    engine::Ref<MyButton> _exitButton;
    engine::Ref<engine::Camera> _previewCamera;

    ShopContentViewer* _currentContentViewer = nullptr;
    std::vector<std::unique_ptr<ShopItem>> _rulleteItems;
    std::vector<std::unique_ptr<VIPShopItem>> _vipItems;
    std::unique_ptr<std::map<const ShopItemData*, ShopItem*>> _itemsByData;
    std::map<const ShopItem*, std::shared_ptr<ShopItemData>> _dataByItem;
    bool _canChangeTabs = true;

    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _rewarded;
};
