/*
 * Drives the shop button through a level start: Awake listens for level loads, and each load shows
 * the button, arms a listener for the player's input and starts a timed shake. The input then
 * hides the button. One subscription lasts as long as the component, the other only from a load to
 * the first interaction.
 */
#include "game/shop/ShopButtonContoller.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/input/ScreenClickSystem.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopWindow.h"

TUBULA_REGISTER_COMPONENT(ShopButtonContoller)

void ShopButtonContoller::Awake() {
    if (LevelManager* m = _levelManager.Get()) _loaded = m->OnLevelLoaded.Add([this] { LevelLoaded(); });
}

void ShopButtonContoller::OnDestroy() {
    _loaded.Reset();
    _interaction.Reset();
}

void ShopButtonContoller::LevelLoaded() {
    if (ScreenClickSystem* clicks = _screenClickSystem.Get())
        _interaction = clicks->UserInteracted.Add([this] { Interacted(); });
    if (ShopButton* b = _button.Get()) {
        b->gameObject()->SetActive(true);
        b->Show();
    }
    StartCoroutine(ShakeLater());
}

engine::Coroutine ShopButtonContoller::ShakeLater() {
    co_await engine::WaitForSeconds{ShakeDelay};
    // The roulette is asked after the wait, so what it offers at that moment decides the shake.
    ShopWindow* window = _shopWindow.Get();
    RulleteShopContentViewer* roulette = window ? window->RulleteContentViewer() : nullptr;
    if (roulette && roulette->HasAvailableItems())
        if (ShopButton* b = _button.Get()) b->Shake();
}

void ShopButtonContoller::Interacted() {
    // With the listener dropped, later input goes unheard until the next level load arms it again.
    _interaction.Reset();
    if (ShopButton* b = _button.Get()) b->Hide();
}

void ShopButtonContoller::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_screenClickSystem", _screenClickSystem);
    v.Field("_button", _button);
    v.Field("_shopWindow", _shopWindow);
}
