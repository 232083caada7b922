#pragma once
// A coin counter that animates every addition: small coins (pooled) pop up around the spawn
// point, or around the coin just picked up in the level, fly to the counter and count the
// shown value up as they land. Subtractions are not animated; the balance is read again
// whenever the view is enabled, and whenever its window shows again while it stays active
// (a restarted level gives its coins back under a game window that never closed).
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class CanvasGroupBased;
namespace engine {
class Prefab;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class FlyMoneyView : public engine::Component {
public:
    int Shown() const { return _currentMoneyViewValue; }
    int PooledCoins() const { return static_cast<int>(_coins.size()); }
    int CoinsCreated() const { return _created; }

    // How one addition splits into flying coins: the count, the share of each but the last,
    // and the last one's share.
    struct Split {
        int coinCount = 0;
        int perCoin = 0;
        int last = 0;
    };
    static Split SplitAddition(int value, int minAddedMoneyValuePerCoin, int maxSpawnCoinCount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void AnimatedFlyCoin(int value);
    engine::Transform* TakeCoin();
    engine::Transform* CreateCoin();
    void ShowValue();
    // The balance less what is still flying.
    void ReadBalance();
    engine::Vector3 SpawnCentre(engine::Transform* coin) const;

    engine::Ref<engine::ui::Text> viewMoneyText;
    engine::Ref<engine::Transform> coinEndFlyPoint;
    std::shared_ptr<engine::Prefab> coinTemplate;
    engine::Ref<engine::Transform> spawnCoinParent;
    bool activateWithWindow = false;
    engine::Ref<CanvasGroupBased> canvasGroupBased;
    int maxSpawnCoinCount = 15;
    int minAddedMoneyValuePerCoin = 10;
    engine::Vector2 randomSpawnXOffset{-100, 100};
    engine::Vector2 randomSpawnYOffset{-100, 100};
    // Coins picked up in the level this frame fly from where the player saw them.
    bool _spawnAtPickedCoin = true;

    // Puts every coin back in the pool, resting, and drops the flights under way.
    void Land();

    std::vector<engine::Ref<engine::Transform>> _coins;
    std::vector<engine::Ref<engine::Transform>> _allCoins;
    std::vector<engine::anim::Sequence> _flights;
    int _currentMoneyViewValue = 0;
    int _inFlight = 0;  // added to the balance, not yet landed
    int _created = 0;
    engine::anim::Sequence _endPunch;
    engine::Subscription _added;
    engine::Subscription _window;
};
