// Proves that every catalogue level can be completed by steering alone. For each level it
// tries the orders of its tubes (all of them for up to four tubes); in each order every
// tube is driven with joystick deflections only (planned routes on the play field, through
// the tube's input gate exactly as the joystick controller feeds it), and the level counts
// as solved when it raises its completion event. After every frame it checks that no segment
// of any tube lies off the board, inside a wall or behind its anchor.
//
//   level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders]
//
// --fps N plays at N frames a second (60 unless given); --uneven SEED draws every frame's time
// from 1/144 s up to the engine's 1/3 s cap; --bumps steers every tube into wall sides and
// wall ends on purpose along its way and checks it can be steered again afterwards.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/tools/BodyWatch.h"
#include "apps/tools/PlayField.h"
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
    void FieldBounds(Vector2& min, Vector2& max) const { PlayField::LevelBounds(*_level, kFieldMargin, min, max); }

private:
    engine::Engine _engine;
    Level* _level = nullptr;
    bool _completed = false;
    engine::Subscription _completedSubscription;
};

// Plays the tubes in `order`; returns how many were connected before one failed (the whole
// order when the level completed).
std::size_t PlayOrder(const std::shared_ptr<engine::Prefab>& levelTemplate, const std::shared_ptr<SkinDatabase>& skins,
                      const std::vector<int>& order, bool& completed, std::string& why) {
    LevelRun run(levelTemplate, skins);
    completed = false;
    if (!run.level()) return 0;
    Vector2 min, max;
    run.FieldBounds(min, max);
    TubeDriver driver(run.engine(), *run.level(), min, max);
    BodyWatch watch(*run.level());
    TubeDriver::AfterFrame = [&watch] { watch.Check(); };
    const std::vector<Tube*> tubes = run.level()->Tubes();
    std::size_t reached = order.size();
    for (std::size_t i = 0; i < order.size() && reached == order.size(); ++i) {
        if (!driver.Drive(*tubes.at(static_cast<std::size_t>(order[i])))) {
            why = driver.failure();
            reached = i;
        } else if (!watch.ok()) {
            reached = i;
        }
    }
    if (reached == order.size()) run.engine().RunFrames(2, TubeDriver::FrameTime);
    TubeDriver::AfterFrame = nullptr;
    if (!watch.ok()) {
        why = watch.fault();
        return std::min(reached, order.size() - 1);
    }
    completed = reached == order.size() && run.completed();
    return reached;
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
    std::string pace = "60 frames a second";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            TubeDriver::Verbose = true;
        } else if (arg == "--orders") {
            listOrders = true;
        } else if (arg == "--bumps") {
            TubeDriver::Bumps = true;
        } else if (arg == "--fps" && hasValue) {
            const float fps = std::strtof(argv[++i], nullptr);
            if (!(fps >= 3.0f && fps <= 1000.0f)) {
                std::printf("level-check: --fps takes a frame rate from 3 to 1000\n");
                return 2;
            }
            TubeDriver::FrameTime = 1.0f / fps;
            pace = std::string(argv[i]) + " frames a second";
        } else if (arg == "--uneven" && hasValue) {
            TubeDriver::Uneven = true;
            TubeDriver::FrameTimes.seed(static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10)));
            pace = std::string("uneven frames (seed ") + argv[i] + ")";
        } else {
            std::printf("level-check: unknown option %s\n"
                        "usage: level-check [--fps N | --uneven SEED] [--bumps] [--verbose] [--orders]\n",
                        arg.c_str());
            return 2;
        }
    }
    std::printf("playing at %s%s\n", pace.c_str(), TubeDriver::Bumps ? ", bumping into walls on purpose" : "");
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
        const int tubeCount = TubeCount(levels[i], skins);
        std::vector<int> order(static_cast<std::size_t>(tubeCount));
        std::iota(order.begin(), order.end(), 0);
        bool ok = false;
        int tried = 0;
        std::vector<int> solvedOrder;
        std::vector<std::string> failures;  // why each failed order failed, shown when none solves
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
            std::string why;
            const std::size_t reached = PlayOrder(levels[i], skins, order, completed, why);
            if (!completed && !why.empty()) failures.push_back("  order " + Join(order) + ": " + why);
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
        if (!ok)
            for (const std::string& line : failures) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (ok) ++solved;
    }
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
