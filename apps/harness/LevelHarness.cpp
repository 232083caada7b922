/*
 * Wraps one headless engine and the process-wide asset database and preference store in a single
 * object's lifetime, then offers short ways to load content and feed input. Construction order
 * matters: static state is cleared before the asset database is pointed at the content root, and
 * the scene loader is installed before a build list is read. Steer moves a tube and runs a frame
 * itself, while the pointer calls only queue an event and leave running the frame to the caller.
 * As the facades are shared, a second harness alive at the same time would reset the first one's
 * assets and preferences.
 */
#include "apps/harness/LevelHarness.h"

#include <filesystem>

#include "engine/base/StaticState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneFileLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/input/TubeController.h"
#include "game/tube/Tube.h"

namespace harness {

namespace {
constexpr const char* kSkinDatabase = "skins/SkinDatabase.json";
// The tube controller's default speed.
constexpr float kControllerSpeed = 3.0f;
}  // namespace

LevelHarness::LevelHarness(const std::string& contentRoot) : contentRoot_(contentRoot) {
    // Facades keep process-wide state; every run starts from none (a test installs its
    // recording backends after this).
    engine::ResetStaticState();
    engine::AssetDatabase::Reset(contentRoot_);
    engine::SceneFileLoader::Install(engine.scenes());
    // The build list is optional: without build.json construction still succeeds, and LoadScene
    // has no list from this content to index into.
    const auto buildList = std::filesystem::path(contentRoot_) / "build.json";
    if (std::filesystem::exists(buildList)) engine::SceneFileLoader::LoadBuildList(engine.scenes(), buildList.string());
    // The systems a level needs exist before its first frame.
    engine.GetSystem<engine::PhysicsWorld>();
    engine.GetSystem<engine::ui::EventSystem>();
}

// The body runs before the members are destroyed, so the engine goes down after both facades have
// been reset.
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
    // The database is set before the object is handed to the batch, so the batch never receives a
    // system without its skins.
    system->SetDatabase(std::move(skins));
    batch.AddRoot(go);
    return system;
}

Level* LevelHarness::InstantiateLevel(const std::shared_ptr<engine::Prefab>& levelTemplate) {
    // A skin system installed earlier, perhaps with the caller's own database, is kept.
    if (!engine.FindObjectOfType<SkinSystem>()) InstallSkinSystem();
    return engine::Instantiate<Level>(levelTemplate);
}

std::shared_ptr<LevelContainer> LevelHarness::Catalogue() const { return LevelContainer::Load(); }

int LevelHarness::CatalogueIndexOf(const std::string& levelFile) {
    auto container = LevelContainer::Load();
    // A null catalogue ends the loop at once and gives -1, the same answer as an unlisted file.
    for (std::size_t i = 0; container && i < container->Levels().size(); ++i)
        if (container->Levels()[i]->assetPath() == levelFile) return static_cast<int>(i);
    return -1;
}

void LevelHarness::Steer(Tube& tube, const engine::Vector2& deflection, float dt) {
    TubeController::Drive(tube, deflection, dt, kControllerSpeed);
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

// The cast is unchecked: it holds only while the installed store is a MemoryPrefStore, so a test
// that installs another kind must not call this.
engine::MemoryPrefStore& LevelHarness::Store() {
    return static_cast<engine::MemoryPrefStore&>(engine::PlayerPrefs::Store());
}

}  // namespace harness
