#include "apps/harness/LevelHarness.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneFileLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/input/TubeController.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeInput.h"

namespace harness {

namespace {
constexpr const char* kSkinDatabase = "skins/SkinDatabase.json";
// The tube controller's default speed.
constexpr float kControllerSpeed = 3.0f;
}  // namespace

LevelHarness::LevelHarness(const std::string& contentRoot) : contentRoot_(contentRoot) {
    // The two facades a run stands on start fresh; the others are the fixture's to set up
    // (a test may install a recording backend first) and to reset.
    engine::PlayerPrefs::Reset();
    engine::AssetDatabase::Reset(contentRoot_);
    engine::SceneFileLoader::Install(engine.scenes());
    const auto buildList = std::filesystem::path(contentRoot_) / "build.json";
    if (std::filesystem::exists(buildList)) engine.scenes().LoadBuildList(buildList.string());
    // The systems a level needs exist before its first frame.
    engine.GetSystem<engine::PhysicsWorld>();
    engine.GetSystem<engine::ui::EventSystem>();
}

LevelHarness::~LevelHarness() {
    engine::AssetDatabase::Reset();
    engine::PlayerPrefs::Reset();
}

bool LevelHarness::LoadScene(int buildIndex) { return engine.scenes().LoadSceneImmediate(buildIndex); }

SkinSystem* LevelHarness::InstallSkinSystem(std::shared_ptr<SkinDatabase> skins) {
    if (!skins) skins = engine::AssetDatabase::Current().Load<SkinDatabase>(kSkinDatabase);
    engine::ConstructionBatch batch;
    auto* go = engine::GameObject::Create("Skins");
    auto* system = go->AddComponent<SkinSystem>();
    system->SetDatabase(std::move(skins));
    batch.AddRoot(go);
    return system;
}

Level* LevelHarness::InstantiateLevel(const std::shared_ptr<engine::Prefab>& levelTemplate) {
    if (!engine.FindObjectOfType<SkinSystem>()) InstallSkinSystem();
    return engine::Instantiate<Level>(levelTemplate);
}

std::shared_ptr<LevelContainer> LevelHarness::Catalogue() const { return LevelContainer::Load(); }

void LevelHarness::Steer(Tube& tube, const engine::Vector2& deflection, float dt) {
    engine::Vector3 displacement;
    if (tube.Input() && !tube.Input()->IsBlocked() &&
        TubeController::Displacement(deflection, dt, kControllerSpeed, displacement))
        tube.Input()->SetInput(displacement);
    engine.Frame(dt);
}

void LevelHarness::Press(const engine::Vector2& screen) {
    engine.GetSystem<engine::ui::EventSystem>().Push(engine::ui::PointerPhase::Down, kPointer, screen);
}
void LevelHarness::MoveTo(const engine::Vector2& screen) {
    engine.GetSystem<engine::ui::EventSystem>().Push(engine::ui::PointerPhase::Move, kPointer, screen);
}
void LevelHarness::Release(const engine::Vector2& screen) {
    engine.GetSystem<engine::ui::EventSystem>().Push(engine::ui::PointerPhase::Up, kPointer, screen);
}

void LevelHarness::FieldBounds(const Level& level, engine::Vector2& min, engine::Vector2& max, float margin) {
    min = engine::Vector2(1e9f, 1e9f);
    max = engine::Vector2(-1e9f, -1e9f);
    for (auto* collider : level.gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (collider->gameObject()->layer() == Corvanta::Utils::LayersIds::Ground) continue;
        const auto b = collider->bounds();
        min = engine::Vector2(std::min(min.x, b.min.x), std::min(min.y, b.min.y));
        max = engine::Vector2(std::max(max.x, b.max.x), std::max(max.y, b.max.y));
    }
    min -= engine::Vector2(margin);
    max += engine::Vector2(margin);
}

engine::MemoryPrefStore& LevelHarness::Store() {
    return static_cast<engine::MemoryPrefStore&>(engine::PlayerPrefs::Store());
}

}  // namespace harness
