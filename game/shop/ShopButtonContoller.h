#pragma once
// The shop button's level-start prompt: it shows on every level load, shakes half a second
// later when the roulette has something to win for the coins at hand, and leaves at the
// player's first interaction with the level.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class LevelManager;
class ScreenClickSystem;
class ShopButton;
class ShopWindow;

class ShopButtonContoller : public engine::Component {
public:
    static constexpr float ShakeDelay = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void LevelLoaded();
    void Interacted();
    engine::Coroutine ShakeLater();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<ScreenClickSystem> _screenClickSystem;
    engine::Ref<ShopButton> _button;
    engine::Ref<ShopWindow> _shopWindow;
    engine::Subscription _loaded, _interaction;
};
