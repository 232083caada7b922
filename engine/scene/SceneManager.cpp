/*
 * Holds an active and a persistent scene and swaps the active one by build index. LoadScene only
 * records the index; ProcessPendingLoad carries it out through LoadSceneImmediate, which destroys
 * the old roots, installs an empty scene and passes it to the loader. DontDestroyOnLoad moves a
 * root into the persistent scene, which UnloadActive does not touch.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        LogError("Scene with build index ", buildIndex, " is not in the build list (", sceneCountInBuildSettings(), " scenes)");
        return;
    }
    // One slot: a later valid request replaces an earlier one, while an index refused above leaves
    // the earlier one standing.
    pending_ = buildIndex;
}

void SceneManager::UnloadActive() {
    auto& engine = Engine::Current();
    auto& roots = active_->roots_;
    while (!roots.empty()) {
        std::size_t before = roots.size();
        engine.DestroyNow(roots.back().get());
        if (roots.size() == before) roots.pop_back();  // already dead: just drop it
    }
    active_->loaded_ = false;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        LogError("Scene with build index ", buildIndex, " is not in the build list (", sceneCountInBuildSettings(), " scenes)");
        return false;
    }
    const std::string& path = buildList_[static_cast<std::size_t>(buildIndex)];
    // Past this point the old scene cannot come back: if the loader fails, the new scene stays
    // active as the loader left it.
    UnloadActive();
    auto old = std::move(active_);
    active_ = std::make_unique<Scene>(std::filesystem::path(path).stem().string(), buildIndex);
    // The old scene's objects are gone; the empty shell can go too, unless raw pointers to it
    // remain on the stack (they don't: roots were destroyed above).
    old.reset();
    bool ok = false;
    if (!loader_) {
        LogError("No scene loader is installed; cannot load ", path);
    } else {
        ok = loader_(*active_, path);
    }
    return ok;
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root || !root->IsAlive()) return;
    if (root->parentObject()) {
        LogWarning("DontDestroyOnLoad only works for root objects: ", root->name());
        return;
    }
    Scene* from = root->scene_;
    if (from == persistent_.get()) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == root) {
            // The owning pointer moves, and the children come along because their parent owns
            // them.
            persistent_->roots_.push_back(std::move(*it));
            roots.erase(it);
            root->scene_ = persistent_.get();
            return;
        }
    }
}

void SceneManager::ProcessPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before loading, so a LoadScene made during the load is kept for the next call.
    pending_ = -1;
    LoadSceneImmediate(index);
}

void DontDestroyOnLoad(GameObject* root) { Engine::Current().scenes().DontDestroyOnLoad(root); }

}  // namespace engine
