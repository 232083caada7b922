/*
 * Picks a random good not yet owned from the current page. TryStart gathers the candidates and
 * returns false when there are none. Otherwise Selected is raised for each cell hopped to and the
 * callback gets the final one: at once for a single candidate, later from the coroutine for more.
 */
#include "game/shop/ShopRullete.h"

#include "engine/base/Random.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopItemView.h"

TUBULA_REGISTER_COMPONENT(ShopRullete)

engine::Random& ShopRullete::Rng() { return _random ? *_random : engine::Random::Shared(); }

bool ShopRullete::TryStart(SelectedCallback onSelected) {
    ShopItemGroupView* group = _currentGroup.Get();
    if (!group) return false;
    std::vector<ShopItemView*> candidates;
    for (ShopItemView* view : group->ItemViews())
        if (view->Item() && !view->Item()->IsPurchased()) candidates.push_back(view);
    if (candidates.empty()) return false;
    if (candidates.size() == 1) {
        Selected.Raise(candidates.front());
        if (onSelected) onSelected(candidates.front());
        return true;
    }
    StartCoroutine(Hop(std::move(candidates), std::move(onSelected)));
    return true;
}

engine::Coroutine ShopRullete::Hop(std::vector<ShopItemView*> candidates, SelectedCallback onSelected) {
    float remaining = _duration;
    // Drawn cells leave the pool, so with 3 candidates each is hit once before any comes up again.
    std::vector<ShopItemView*> pool = candidates;
    // This draw counts only when _duration is not above 0: the loop is then skipped, and the
    // callback still gets a cell.
    ShopItemView* current = pool[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pool.size())))];
    while (remaining > 0) {
        const auto index = static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pool.size())));
        current = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        Selected.Raise(current);
        if (pool.empty()) pool = candidates;
        // A duration of 2 with a step of 0.5 gives 4 hops, and the last cell is held for one full
        // step before the callback.
        remaining -= _stepInterval;
        co_await engine::WaitForSeconds{_stepInterval};
    }
    if (onSelected) onSelected(current);
}

void ShopRullete::Reflect(engine::FieldVisitor& v) {
    v.Field("_duration", _duration);
    v.Field("_stepInterval", _stepInterval);
}
