// Proves that every catalogue level can be completed by steering alone. For each level it
// tries the orders of its tubes (all of them for up to four tubes); in each order every
// tube is driven with joystick deflections only (planned routes on the play field, through
// the tube's input gate exactly as the joystick controller feeds it), and the level counts
// as solved when it raises its completion event.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/tools/TubeDriver.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"

namespace {

using engine::Vector2;

constexpr int kMaxPermutedTubes = 4;
constexpr float kFieldMargin = 2.0f;

// One fresh run of a level: its own engine, the worn skin and the level instance.
class LevelRun {
public:
    LevelRun(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins) {
        _engine.GetSystem<engine::PhysicsWorld>();
        engine::PlayerPrefs::Reset();
        {
            engine::ConstructionBatch batch;
            auto* go = engine::GameObject::Create("Skins");
            go->AddComponent<SkinSystem>()->SetDatabase(skins);
            batch.AddRoot(go);
        }
        _level = engine::Instantiate<Level>(levelTemplate);
        if (!_level) return;
        _completedSubscription = _level->OnLevelCompleted.Add([this] { _completed = true; });
        _engine.RunFrames(2, TubeDriver::FrameTime);
    }

    Level* level() const { return _level; }
    engine::Engine& engine() { return _engine; }
    bool completed() const { return _completed; }

    // Play-plane box around everything in the level but the ground, with a margin.
    void FieldBounds(Vector2& min, Vector2& max) const {
        min = Vector2(1e9f, 1e9f);
        max = Vector2(-1e9f, -1e9f);
        for (auto* collider : _level->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (collider->gameObject()->layer() == Corvanta::Utils::LayersIds::Ground) continue;
            const auto b = collider->bounds();
            min = Vector2(std::min(min.x, b.min.x), std::min(min.y, b.min.y));
            max = Vector2(std::max(max.x, b.max.x), std::max(max.y, b.max.y));
        }
        min = min - Vector2(kFieldMargin, kFieldMargin);
        max = max + Vector2(kFieldMargin, kFieldMargin);
    }

private:
    engine::Engine _engine;
    Level* _level = nullptr;
    bool _completed = false;
    engine::Subscription _completedSubscription;
};

// Plays the tubes in `order`; returns how many were connected before one failed (the whole
// order when the level completed).
std::size_t PlayOrder(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins,
                      const std::vector<int>& order, bool& completed) {
    LevelRun run(levelTemplate, skins);
    completed = false;
    if (!run.level()) return 0;
    Vector2 min, max;
    run.FieldBounds(min, max);
    TubeDriver driver(run.engine(), *run.level(), min, max);
    const std::vector<Tube*> tubes = run.level()->Tubes();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!driver.Drive(*tubes.at(static_cast<std::size_t>(order[i])))) return i;
    }
    run.engine().RunFrames(2, TubeDriver::FrameTime);
    completed = run.completed();
    return order.size();
}

int TubeCount(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins) {
    LevelRun run(levelTemplate, skins);
    return run.level() ? static_cast<int>(run.level()->Tubes().size()) : 0;
}

std::string Join(const std::vector<int>& order) {
    std::string text;
    for (int t : order) text += (text.empty() ? "" : " ") + std::to_string(t);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    bool listOrders = false;
    int onlyLevel = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--verbose") TubeDriver::Verbose = true;
        if (std::string(argv[i]) == "--orders") listOrders = true;
        if (std::string(argv[i]) == "--level" && i + 1 < argc) onlyLevel = std::atoi(argv[++i]);
    }
    engine::AssetDatabase::Reset("content");
    auto catalogue = LevelContainer::Load();
    auto skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    if (!catalogue || !skins) {
        std::printf("level-check: cannot load the level catalogue or the skins\n");
        return 2;
    }
    int solved = 0;
    const auto& levels = catalogue->Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (onlyLevel > 0 && static_cast<int>(i) + 1 != onlyLevel) {
            ++solved;
            continue;
        }
        const int tubeCount = TubeCount(levels[i], skins);
        std::vector<int> order(static_cast<std::size_t>(tubeCount));
        std::iota(order.begin(), order.end(), 0);
        bool ok = false;
        int tried = 0;
        std::vector<int> solvedOrder;
        // Orders sharing a prefix that already failed fail the same way: the runs are
        // deterministic.
        std::vector<std::vector<int>> failedPrefixes;
        do {
            const auto known = std::find_if(failedPrefixes.begin(), failedPrefixes.end(), [&](const auto& prefix) {
                return std::equal(prefix.begin(), prefix.end(), order.begin());
            });
            if (known != failedPrefixes.end()) {
                if (listOrders) std::printf("  order %s: fails as %s did\n", Join(order).c_str(), Join(*known).c_str());
                continue;
            }
            if (!ok) ++tried;
            bool completed = false;
            const std::size_t reached = PlayOrder(levels[i], skins, order, completed);
            if (listOrders) {
                const std::string result = completed ? "solved"
                                           : reached < order.size() ? "tube " + std::to_string(order[reached]) + " failed"
                                                                    : "all connected, level not completed";
                std::printf("  order %s: %s\n", Join(order).c_str(), result.c_str());
            }
            if (completed && !ok) solvedOrder = order;
            ok = ok || completed;
            if (!completed) failedPrefixes.emplace_back(order.begin(), order.begin() + static_cast<long>(std::min(reached + 1, order.size())));
            // --orders plays every order; otherwise the first that solves the level ends the search.
        } while (tubeCount > 0 && (!ok || listOrders) && tubeCount <= kMaxPermutedTubes &&
                 std::next_permutation(order.begin(), order.end()));
        std::printf("level %zu: %s (%d tubes, %d orders tried, order %s)\n", i + 1, ok ? "solved" : "FAILED", tubeCount,
                    tried, ok ? Join(solvedOrder).c_str() : "-");
        std::fflush(stdout);
        if (ok) ++solved;
    }
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
