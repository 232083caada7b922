#pragma once
// The roulette's hopping highlight on one page: it hops among the page's goods not owned,
// each once per pass in random order, every `_stepInterval` seconds for `_duration` seconds,
// then hands over the cell it stopped on. With a single candidate it stops there at once.
#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class ShopItemGroupView;
class ShopItemView;
namespace engine {
class Random;
}

class ShopRullete : public engine::Component {
public:
    using SelectedCallback = std::function<void(ShopItemView*)>;

    engine::Event<ShopItemView*> Selected;

    void Init(ShopItemGroupView* group) { _currentGroup = group; }
    // False when the page has no good that is not owned.
    bool TryStart(SelectedCallback onSelected);

    float Duration() const { return _duration; }
    // The generator of the hops (the shared one unless a test sets its own).
    void SetRandom(engine::Random* random) { _random = random; }

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Coroutine Hop(std::vector<ShopItemView*> candidates, SelectedCallback onSelected);
    engine::Random& Rng();

    float _duration = 5.0f;
    float _stepInterval = 0.5f;
    engine::Ref<ShopItemGroupView> _currentGroup;
    engine::Random* _random = nullptr;
};
