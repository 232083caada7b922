#include "engine/data/Instantiate.h"

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/data/PrefabBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject* InstantiateWith(const std::shared_ptr<Prefab>& prefab, Transform* parent,
                            const std::function<void(GameObject&)>& prepare) {
    if (!prefab) {
        // The missing prefab was already reported where it failed to load.
        LogError("Instantiate: the prefab is missing");
        return nullptr;
    }
    PrefabBuilder builder(AssetDatabase::Current());
    ConstructionBatch batch;
    try {
        GameObject* root = builder.Build(*prefab, parent);
        if (prepare) prepare(*root);
        batch.AddRoot(root);
        return root;
    } catch (const ContentError& e) {
        builder.DestroyBuilt();
        LogError(e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) { return InstantiateWith(prefab, parent, {}); }

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateWith(prefab, parent, [&](GameObject& root) { root.transform()->SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
