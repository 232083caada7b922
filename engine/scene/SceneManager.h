#pragma once
// Scenes by build index (content/build.json lists their files; SceneFileLoader reads it). Loading a scene replaces the
// current one at the end of the frame; objects marked with DontDestroyOnLoad live on in a
// persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;

class SceneManager {
public:
    // Fills a new scene from its file; returns false (after logging why) when it cannot.
    using Loader = std::function<bool(Scene&, const std::string& path)>;

    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    Scene& GetActiveScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Replaces it now (start-up, tools and tests).
    bool LoadSceneImmediate(int buildIndex);

    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject* root);

    // Called by the frame at its end.
    void ProcessPendingLoad();

private:
    friend class Engine;
    friend class GameObject;
    void UnloadActive();
    std::vector<std::string> buildList_;
    Loader loader_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pending_ = -1;
};

// Same as SceneManager::DontDestroyOnLoad on the current engine.
void DontDestroyOnLoad(GameObject* root);

}  // namespace engine
