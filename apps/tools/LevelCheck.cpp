// Proves that every catalogue level can be completed by steering alone: each tube is driven
// towards its exit with joystick-sized inputs through its input gate, tube after tube, in
// every order until one completes the level.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeWaypoint.h"

namespace {

using engine::Vector3;
namespace math = engine::math;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;            // the controller's default speed
constexpr int kFramesPerTube = 60 * 30;   // give up on a tube after 30 s of play
constexpr int kMaxOrders = 24;

// Steers one tube at its exit until it connects; false when it never does.
bool DriveTube(engine::Engine& engine, Level& level, Tube& tube) {
    TubeExit* exit = nullptr;
    if (!level.TryGetExit(&tube, exit) || !exit || !exit->Waypoint()) return false;
    const Vector3 target = exit->Waypoint()->Position();
    for (int frame = 0; frame < kFramesPerTube && !tube.IsConnectedToExit(); ++frame) {
        TubeHead* head = tube.Head();
        if (!head) return false;
        Vector3 to = target - head->Position();
        to.z = 0;
        const Vector3 stick = math::ClampMagnitude(math::Normalized(to), 1.0f);
        tube.Input()->SetInput(stick * kFrame * kSpeed);
        engine.Frame(kFrame);
    }
    // Let a draw that has begun finish.
    engine.RunUntil([&] { return tube.IsConnectedToExit(); }, 600, kFrame);
    return tube.IsConnectedToExit();
}

bool PlayOrder(const std::shared_ptr<engine::Prefab>& prefab, const std::shared_ptr<SkinDatabase>& skins,
               const std::vector<int>& order) {
    engine::Engine engine;
    engine.GetSystem<engine::PhysicsWorld>();
    engine::PlayerPrefs::Reset();
    {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Skins");
        go->AddComponent<SkinSystem>()->SetDatabase(skins);
        batch.AddRoot(go);
    }
    Level* level = engine::Instantiate<Level>(prefab);
    if (!level) return false;
    engine.RunFrames(2, kFrame);
    const std::vector<Tube*> tubes = level->Tubes();
    for (int index : order) {
        if (index >= static_cast<int>(tubes.size())) return false;
        if (!DriveTube(engine, *level, *tubes[static_cast<std::size_t>(index)])) return false;
    }
    engine.RunFrames(2, kFrame);
    return level->IsCompleted();
}

}  // namespace

int main() {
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
        int tubeCount = 0;
        {
            // Count the tubes once, from a throw-away instance.
            engine::Engine probe;
            engine::PlayerPrefs::Reset();
            {
                engine::ConstructionBatch batch;
                auto* go = engine::GameObject::Create("Skins");
                go->AddComponent<SkinSystem>()->SetDatabase(skins);
                batch.AddRoot(go);
            }
            if (Level* level = engine::Instantiate<Level>(levels[i])) tubeCount = static_cast<int>(level->Tubes().size());
        }
        std::vector<int> order(static_cast<std::size_t>(tubeCount));
        std::iota(order.begin(), order.end(), 0);
        bool ok = false;
        int tried = 0;
        do {
            ok = tubeCount > 0 && PlayOrder(levels[i], skins, order);
            ++tried;
        } while (!ok && tried < kMaxOrders && std::next_permutation(order.begin(), order.end()));
        std::string orderText;
        for (int t : order) orderText += (orderText.empty() ? "" : " ") + std::to_string(t);
        std::printf("level %zu: %s (%d tubes, order %s)\n", i + 1, ok ? "solved" : "FAILED", tubeCount,
                    ok ? orderText.c_str() : "-");
        if (ok) ++solved;
    }
    std::printf("%d/%zu levels solved\n", solved, levels.size());
    return solved == static_cast<int>(levels.size()) ? 0 : 1;
}
