/*
 * Turns a money addition into a burst of flying coins and raises the shown number as they land.
 * While the view is enabled, an added amount is split into shares, and each share rides on a coin
 * taken from a pool filled in Awake. A landing coin adds its share to the displayed value and
 * punches the end point. When the whole batch is done, its coins go back to the pool. The
 * displayed value is separate from the balance and is read from it again on enable.
 */
#include "game/ui/FlyMoneyView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/base/Random.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/economy/Coin.h"
#include "game/economy/MoneyHandler.h"
#include "game/feedback/MyVibration.h"
#include "game/ui/CanvasGroupBased.h"
#include "game/ui/Punch.h"

TUBULA_REGISTER_COMPONENT(FlyMoneyView)

using engine::anim::Ease;
using engine::anim::Sequence;
using engine::anim::Tween;

void FlyMoneyView::Reflect(engine::FieldVisitor& v) {
    v.Field("viewMoneyText", viewMoneyText);
    v.Field("coinEndFlyPoint", coinEndFlyPoint);
    v.Field("coinTemplate", coinTemplate);
    v.Field("spawnCoinParent", spawnCoinParent);
    v.Field("activateWithWindow", activateWithWindow);
    v.Field("canvasGroupBased", canvasGroupBased);
    v.Field("maxSpawnCoinCount", maxSpawnCoinCount);
    v.Field("minAddedMoneyValuePerCoin", minAddedMoneyValuePerCoin);
    v.Field("randomSpawnXOffset", randomSpawnXOffset);
    v.Field("randomSpawnYOffset", randomSpawnYOffset);
    v.Field("_spawnAtPickedCoin", _spawnAtPickedCoin);
}

// Uses one coin per started minAddedMoneyValuePerCoin, capped at maxSpawnCoinCount. With 10 per
// coin and a cap of 15, adding 25 gives 3 coins of 8, 8 and 9, and adding 200 gives 15 coins: 14
// of 13 and a last one of 18. A value or setting of zero or less gives the empty split.
FlyMoneyView::Split FlyMoneyView::SplitAddition(int value, int minAddedMoneyValuePerCoin, int maxSpawnCoinCount) {
    Split s;
    if (value <= 0 || minAddedMoneyValuePerCoin <= 0 || maxSpawnCoinCount <= 0) return s;
    const double wanted = std::ceil(static_cast<double>(value) / minAddedMoneyValuePerCoin);
    s.coinCount = static_cast<int>(std::min<double>(wanted, maxSpawnCoinCount));
    // The count is at least 1 here and never above value, so the division is defined and each coin
    // carries at least 1.
    s.perCoin = value / s.coinCount;
    // The last coin takes the rounding remainder, so the shares add up to exactly value.
    s.last = value - s.perCoin * (s.coinCount - 1);
    return s;
}

void FlyMoneyView::Awake() {
    for (int i = 0; i < maxSpawnCoinCount; ++i)
        if (engine::Transform* coin = CreateCoin()) _coins.emplace_back(coin);
    // The window subscription is made before the object switches itself off and is kept until
    // OnDestroy. Dropping it in OnDisable would leave nothing to switch the view on again.
    if (activateWithWindow) {
        if (CanvasGroupBased* window = canvasGroupBased.Get())
            _window = window->OnEnableAll.Add([this](bool shown) { gameObject()->SetActive(shown); });
        gameObject()->SetActive(false);
    }
}

void FlyMoneyView::OnDestroy() {
    _window.Reset();
    _added.Reset();
}

// Additions are heard only while enabled, so the number starts from the current balance rather
// than the last one shown.
void FlyMoneyView::OnEnable() {
    _currentMoneyViewValue = MoneyHandler::Balance();
    ShowValue();
    _added = MoneyHandler::OnValueAdded().Add([this](int value) { AnimatedFlyCoin(value); });
}

void FlyMoneyView::OnDisable() { _added.Reset(); }

// Gives an inactive coin that is not yet in the pool: Awake puts it there, while TakeCoin hands it
// straight out. Null means the template or parent is unset, or instantiation failed.
engine::Transform* FlyMoneyView::CreateCoin() {
    if (!coinTemplate || !spawnCoinParent) return nullptr;
    engine::GameObject* go = engine::Instantiate(coinTemplate, spawnCoinParent.Get());
    if (!go) return nullptr;
    go->SetActive(false);
    ++_created;
    return go->transform();
}

// Pool entries whose coin no longer exists are dropped on the way. An empty pool is not a limit:
// overlapping additions create extra coins, which join the pool when their batch ends.
engine::Transform* FlyMoneyView::TakeCoin() {
    while (!_coins.empty()) {
        engine::Ref<engine::Transform> coin = _coins.back();
        _coins.pop_back();
        if (coin) return coin.Get();
    }
    return CreateCoin();
}

void FlyMoneyView::ShowValue() {
    if (engine::ui::Text* text = viewMoneyText.Get()) text->SetText(std::to_string(_currentMoneyViewValue));
}

// The pick-up position counts only if it was recorded in this very frame; an older one has nothing
// to do with this addition. It is projected from the level to the screen, keeping the coin's own
// z. Otherwise the coin's present position is the centre.
engine::Vector3 FlyMoneyView::SpawnCentre(engine::Transform* coin) const {
    const Coin::PickUp& picked = Coin::LastPickUp();
    if (_spawnAtPickedCoin && picked.frame == engine::Time::frameCount() && engine::Camera::main()) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(picked.position);
        return engine::Vector3(screen.x, screen.y, coin->position().z);
    }
    return coin->position();
}

void FlyMoneyView::AnimatedFlyCoin(int value) {
    const Split split = SplitAddition(value, minAddedMoneyValuePerCoin, maxSpawnCoinCount);
    if (split.coinCount == 0 || !coinEndFlyPoint) return;
    // Offsets are canvas units; the coins live in screen pixels.
    float unit = 1.0f;
    // With a canvas scale of 2, an offset of 100 units becomes 200 pixels. Without a canvas the
    // offsets are used as they are.
    if (auto* graphic = viewMoneyText.Get(); graphic && graphic->canvas()) unit = graphic->canvas()->scaleFactor();

    // Shared, because the completion callback needs the list long after this function has
    // returned.
    auto inFlight = std::make_shared<std::vector<engine::Ref<engine::Transform>>>();
    Sequence master = Sequence::Create();
    master.SetLink(this);
    const engine::Vector3 end = coinEndFlyPoint->position();
    engine::Random& random = engine::Random::Shared();
    for (int i = 0; i < split.coinCount; ++i) {
        engine::Transform* coin = TakeCoin();
        if (!coin) break;
        // Read before the coin is moved below, since the centre may be the coin's own resting
        // position.
        const engine::Vector3 centre = SpawnCentre(coin);
        inFlight->emplace_back(coin);
        coin->gameObject()->SetActive(true);
        coin->SetLocalScale(engine::Vector3(0.0f));
        coin->SetLocalPosition(engine::Vector3(0.0f));
        coin->SetPosition(centre + engine::Vector3(random.Range(randomSpawnXOffset.x, randomSpawnXOffset.y) * unit,
                                                   random.Range(randomSpawnYOffset.x, randomSpawnYOffset.y) * unit, 0));
        // The random delay spreads the landings: with a 0.6 s move, coins arrive about 0.7 to 1.0
        // s after the start.
        const float delay = random.Range(0.1f, 0.4f);
        const int share = i == split.coinCount - 1 ? split.last : split.perCoin;
        engine::Ref<engine::Transform> coinRef(coin);
        Sequence flight = Sequence::Create();
        flight.SetLink(this);
        flight.Insert(delay, Tween::Scale(coin, engine::Vector3(1.0f), 0.2f).SetEase(Ease::OutCirc))
            .Insert(delay, Tween::Move(coin, end, 0.6f).SetEase(Ease::InBack));
        // The share is counted even if the coin itself is gone by then, so the total does not
        // depend on the coin object. From 100, shares of 8, 8 and 9 end at 125 in whatever order
        // they land.
        flight.OnComplete([this, coinRef, share] {
            if (engine::Transform* landed = coinRef.Get())
                Tween::Scale(landed, engine::Vector3(0.0f), 0.2f).SetEase(Ease::InCirc).OnComplete([coinRef] {
                    if (coinRef) coinRef->gameObject()->SetActive(false);
                });
            _currentMoneyViewValue += share;
            ShowValue();
            _endPunch = Punch::Restart(_endPunch, coinEndFlyPoint.Get());
            Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::LightImpact);
        });
        master.Join(flight);
    }
    master.OnComplete([this, inFlight] {
        for (auto& coin : *inFlight) {
            if (!coin) continue;
            coin->gameObject()->SetActive(false);
            // Back to the parent's origin, which is where SpawnCentre will find the coin on its
            // next use.
            coin->SetLocalPosition(engine::Vector3(0.0f));
            _coins.push_back(coin);
        }
    });
}
