/*
 * Runs PrefabBuilder over a scene file inside a ConstructionBatch and turns thrown errors into a
 * log line and a false result. It also reads the list of scenes and hands it to the scene manager,
 * whose loader Install sets to Load.
 */
#include "engine/data/SceneFileLoader.h"

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/data/PrefabBuilder.h"
#include "engine/scene/Engine.h"

namespace engine {

bool SceneFileLoader::Load(Scene& scene, const std::string& path) {
    // Compared by address. The builder is never told which scene to fill, so any other scene is
    // refused.
    if (&scene != &Engine::Current().scenes().GetActiveScene()) {
        LogError("SceneFileLoader: ", path, " can only be loaded into the active scene");
        return false;
    }
    auto& assets = AssetDatabase::Current();
    PrefabBuilder builder(assets);
    // Declared outside the try block so it is still open while a catch handler removes the
    // half-built objects.
    ConstructionBatch batch;
    try {
        for (GameObject* root : builder.BuildRoots(assets.ReadJson(path), path)) batch.AddRoot(root);
        return true;
    } catch (const ContentError& e) {
        builder.DestroyBuilt();
        LogError(e.what());
        return false;
    } catch (const nlohmann::json::exception& e) {
        builder.DestroyBuilt();
        LogError(ContentError(path, "", "", std::string("JSON error: ") + e.what()).what());
        return false;
    }
}

void SceneFileLoader::Install(SceneManager& manager) { manager.SetLoader(&SceneFileLoader::Load); }

bool SceneFileLoader::LoadBuildList(SceneManager& manager, const std::string& buildJsonPath) {
    try {
        const nlohmann::json json = AssetDatabase::ParseJson(AssetDatabase::ReadFileText(buildJsonPath, buildJsonPath), buildJsonPath);
        // Collected in full first; a missing key or a non-string entry throws before SetBuildList
        // is reached.
        std::vector<std::string> scenes;
        for (const auto& s : json.at("scenes")) scenes.push_back(s.get<std::string>());
        manager.SetBuildList(std::move(scenes));
        return true;
    } catch (const ContentError& e) {
        LogError("Cannot read the scene list: ", e.what());
    } catch (const nlohmann::json::exception& e) {
        LogError(buildJsonPath, ": not a valid scene list: ", e.what());
    }
    return false;
}

}  // namespace engine
