#pragma once
// Scene files: a JSON array of root objects in the prefab format, one id scope for the
// file. The scene manager calls the loader with a path from content/build.json; it is read
// under the asset database's content folder. A bad file loads nothing, logs the error and
// reports false.
#include <string>

namespace engine {

class Scene;
class SceneManager;

class SceneFileLoader {
public:
    // Fills `scene` (the active scene) from the file; Awake/OnEnable run once all roots exist.
    static bool Load(Scene& scene, const std::string& path);
    // Makes `manager` load its scenes with Load.
    static void Install(SceneManager& manager);
    // Gives `manager` the scene list of a build.json file on disk ({"scenes": ["scenes/a.json",
    // ...]}); false, after logging why, when it cannot be read (the list is left as it was).
    static bool LoadBuildList(SceneManager& manager, const std::string& buildJsonPath);
};

}  // namespace engine
