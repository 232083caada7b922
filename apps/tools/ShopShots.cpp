// Pictures of the shop as a player meets it, for looking at what the game draws: the level
// start with the shop button, the roulette tab previewing a good not owned (tinted) and then
// the won one (in its colours), the roulette mid-hop, and the VIP tab with a counter after
// one video, and the coin button greyed when a spin costs more than the balance. Every press
// goes through the pointer as a finger's would.
//
//   shop-shots OUTDIR [--size WxH]
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/tools/ScreenshotSession.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/economy/MoneyHandler.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/VIPShopContentViewer.h"
#include "game/shop/VIPShopItem.h"
#include "game/ui/MyButton.h"

using namespace tubula;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: shop-shots OUTDIR [--size WxH]\n");
        return 2;
    }
    const std::string out = argv[1];
    int width = 390, height = 844;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
    ScreenshotShooter shooter;
    if (!shooter.Start(out, "tubula-shop-shots", width, height)) return 1;
    GameSession& session = shooter.session();
    const auto shoot = [&](const std::string& name) { shooter.Shoot(name); };
    const auto tap = [&](engine::Component* c) {
        if (!c) return false;
        engine::ui::Canvas::UpdateAllLayouts();
        const engine::Vector2 at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        session.Pointer(PointerPhase::Down, at.x, float(height) - at.y);
        session.RunFrames(1);
        session.Pointer(PointerPhase::Up, at.x, float(height) - at.y);
        session.RunFrames(1);
        return true;
    };

    // Coins enough for a few spins, so the level start offers the shop.
    MoneyHandler::AddMoney(2000);
    auto* manager = engine::FindObjectOfType<LevelManager>();
    auto* shop = engine::FindObjectOfType<ShopWindow>();
    auto* shopButton = engine::FindObjectOfType<ShopButton>();
    if (!manager || !shop || !shopButton) return 1;
    manager->LoadLevel(0);
    session.RunFrames(90);
    shoot("shop-game-window-button");

    if (!tap(shopButton->Button())) return 1;
    session.RunFrames(30);
    RulleteShopContentViewer* roulette = shop->RulleteContentViewer();
    ShopItemView* notOwned = nullptr;
    for (ShopItemView* cell : roulette->GroupsViews()[0]->ItemViews())
        if (cell->Item() && !cell->Item()->IsPurchased() && cell->Item()->ShouldRotateOnStand()) notOwned = cell;
    if (!tap(notOwned)) return 1;
    session.RunFrames(20);
    shoot("shop-roulette-tab");

    if (!tap(roulette->BuyForMoneyButton())) return 1;
    session.RunFrames(24);
    shoot("shop-roulette-mid-hop");
    session.engine().RunUntil([&] { return roulette->State() == RulleteShopContentViewer::EState::Default; }, 900);
    session.RunFrames(10);
    shoot("shop-roulette-tab-owned");

    if (!tap(shop->VipTabButton())) return 1;
    session.RunFrames(20);
    // One video watched for the first VIP good (the simulated network's video takes its
    // full length; the counter is what this picture is about).
    auto* vip = dynamic_cast<VIPShopItem*>(shop->VipContentViewer()->GroupsViews()[0]->ItemViews()[0]->Item());
    if (!vip) return 1;
    vip->OnWatchedAd();
    session.RunFrames(10);
    shoot("shop-vip-tab");

    // Back on the roulette with fewer coins than a spin: the coin button greyed with its
    // price, and its answer to a tap.
    if (!tap(shop->RulleteTabButton())) return 1;
    session.RunFrames(20);
    MoneyHandler::TrySubtractMoney(MoneyHandler::Balance() - (roulette->Price() - 1));
    session.RunFrames(2);
    shoot("shop-spin-greyed");
    if (!tap(roulette->BuyForMoneyButton())) return 1;
    session.RunFrames(10);
    shoot("shop-spin-not-enough-coins");
    return shooter.written() == 7 ? 0 : 1;
}
