#include "tests/game/support/GameContext.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneFileLoader.h"

namespace gametest {

std::string GameContext::ContentRoot() { return std::string(TUBULA_SOURCE_DIR) + "/content"; }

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

engine::MemoryPrefStore& GameContext::Store() { return static_cast<engine::MemoryPrefStore&>(engine::PlayerPrefs::Store()); }

}  // namespace gametest
