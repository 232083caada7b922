/*
 * Prepares the shared preferences, asset database and scene loader for one test and resets the
 * first two afterwards. The build list is read last, once the asset root and the scene loader are
 * in place.
 */
#include "tests/game/support/GameContext.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneFileLoader.h"
#include "game/core/LevelContainer.h"

namespace gametest {

std::string GameContext::ContentRoot() { return std::string(TUBULA_SOURCE_DIR) + "/content"; }

// Compares asset paths exactly and gives the zero-based position, or -1 when nothing matches or
// the catalogue did not load.
int GameContext::CatalogueIndexOf(const std::string& levelFile) {
    auto container = LevelContainer::Load();
    for (std::size_t i = 0; container && i < container->Levels().size(); ++i)
        if (container->Levels()[i]->assetPath() == levelFile) return static_cast<int>(i);
    return -1;
}

GameContext::GameContext() {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
    engine::AssetDatabase::Reset(ContentRoot());
    engine::SceneFileLoader::Install(engine.scenes());
    engine.scenes().LoadBuildList(ContentRoot() + "/build.json");
}

GameContext::~GameContext() {
    engine::AssetDatabase::Reset();
    engine::PlayerPrefs::Reset();
}

bool GameContext::LoadScene(int buildIndex) { return engine.scenes().LoadSceneImmediate(buildIndex); }

// The unchecked cast relies on the constructor having installed a MemoryPrefStore.
engine::MemoryPrefStore& GameContext::Store() { return static_cast<engine::MemoryPrefStore&>(engine::PlayerPrefs::Store()); }

}  // namespace gametest
