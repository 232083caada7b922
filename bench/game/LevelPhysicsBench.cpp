// Cost of one physics step in the busiest catalogue level (the most tubes), with every tube
// stretched well out of its pile and the selected tube moving, as in play.
#include <benchmark/benchmark.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeMovement.h"

namespace {

void BM_PhysicsStepBusiestLevel(benchmark::State& state) {
    engine::AssetDatabase::Reset(std::string(TUBULA_SOURCE_DIR) + "/content");
    engine::Engine engine;
    auto& physics = engine.GetSystem<engine::PhysicsWorld>();
    engine::PlayerPrefs::Reset();
    auto catalogue = LevelContainer::Load();
    auto skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    if (!catalogue || !skins || catalogue->Levels().empty()) {
        state.SkipWithError("cannot load the catalogue");
        return;
    }
    {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Skins");
        go->AddComponent<SkinSystem>()->SetDatabase(skins);
        batch.AddRoot(go);
    }
    // The busiest level: the most tubes.
    std::shared_ptr<engine::Prefab> busiest;
    std::size_t most = 0;
    for (const auto& levelTemplate : catalogue->Levels()) {
        Level* probe = engine::Instantiate<Level>(levelTemplate);
        if (probe && probe->Tubes().size() > most) {
            most = probe->Tubes().size();
            busiest = levelTemplate;
        }
        if (probe) engine::Object::DestroyImmediate(probe->gameObject());
    }
    Level* level = engine::Instantiate<Level>(busiest);
    engine.RunFrames(2);
    // Every tube a little way out of its pile, straight ahead.
    for (Tube* tube : level->Tubes())
        for (int i = 0; i < 20; ++i) tube->Movement()->Move(tube->Movement()->HeadDirection() * 0.05f);
    Tube* moving = level->Tubes().at(0);
    bool forward = true;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::Vector3 d = moving->Movement()->HeadDirection() * 0.05f;
        moving->Movement()->Move(forward ? d : -d);
        forward = !forward;
        state.ResumeTiming();
        physics.FixedStep();
    }
    state.counters["tubes"] = static_cast<double>(most);
}
BENCHMARK(BM_PhysicsStepBusiestLevel);

}  // namespace
