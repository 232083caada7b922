#pragma once
// Shop fixtures. TabScene builds one tab of the shipped shop window (its cells, pages and
// buttons from content) on a canvas, for goods a test makes itself. ShopScene is the real
// game from the first scene on, with a scripted ad network; taps go through the interface's
// event system, the way a finger presses.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/StaticState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MyMediationAdapter.h"
#include "game/shop/ShopItem.h"
#include "game/shop/VIPShopItem.h"
#include "game/ui/MyButton.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/game/support/GameContext.h"

namespace shoptest {

// Taps the middle of an element (its rectangle as laid out now) within one frame.
inline void Tap(gametest::GameContext& ctx, engine::Component* c) {
    engine::ui::Canvas::UpdateAllLayouts();
    auto at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    engine::ui::EventSystem::current().PointerDown(0, at);
    engine::ui::EventSystem::current().PointerUp(0, at);
    ctx.Step();
}

// A swipe across an element: press at its middle, slide by dx pixels over a few frames, lift.
inline void Swipe(gametest::GameContext& ctx, engine::Component* c, float dx) {
    engine::ui::Canvas::UpdateAllLayouts();
    auto at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    auto& events = engine::ui::EventSystem::current();
    events.PointerDown(0, at);
    ctx.Step();
    for (int i = 1; i <= 4; ++i) {
        events.PointerMove(0, {at.x + dx * static_cast<float>(i) / 4, at.y});
        ctx.Step();
    }
    events.PointerUp(0, {at.x + dx, at.y});
    ctx.Step();
}

inline bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

class TabScene : public ::testing::Test {
protected:
    TabScene() {
        engine::Camera::SetScreenSize(1080, 1920);
        auto* rt = engine::ui::RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<engine::ui::Canvas>();
        rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        canvas = rt;
    }
    ~TabScene() override { Corvanta::Scripts::MyAds::MyMediationAdapter::UseNetwork(nullptr); }

    // The tab named `name` ("RouletteTab", "VipTab") of the shipped shop window.
    template <typename T>
    T* MakeTab(const std::string& name) {
        auto window = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/ui/shopWindow.json");
        const nlohmann::json* found = nullptr;
        std::vector<const nlohmann::json*> open{&window->root()};
        while (!open.empty() && !found) {
            const nlohmann::json* node = open.back();
            open.pop_back();
            if (node->value("name", std::string()) == name) found = node;
            if (node->contains("children"))
                for (const auto& child : (*node)["children"]) open.push_back(&child);
        }
        if (!found) return nullptr;
        auto prefab = std::make_shared<engine::Prefab>(*found);
        T* tab = engine::Instantiate<T>(prefab, canvas->transform());
        ctx.Step();
        return tab;
    }
    // `count` goods, the ones listed in `owned` owned; VIP goods need `required` videos.
    std::vector<ShopItem*> MakeItems(int count, std::vector<int> owned = {}, bool vip = false, int required = 3) {
        std::vector<ShopItem*> items;
        for (int i = 0; i < count; ++i) {
            bool isOwned = std::find(owned.begin(), owned.end(), i) != owned.end();
            std::string icon = "icon" + std::to_string(i);
            if (vip)
                _items.push_back(std::make_unique<VIPShopItem>(icon, nullptr, true, required, 0, isOwned));
            else
                _items.push_back(std::make_unique<ShopItem>(icon, nullptr, true, isOwned));
            items.push_back(_items.back().get());
        }
        return items;
    }

    gametest::GameContext ctx;
    engine::ui::RectTransform* canvas = nullptr;
    std::vector<std::unique_ptr<ShopItem>> _items;
};

}  // namespace shoptest
