#include "engine/data/Instantiate.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/data/PrefabBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The prefabs being instantiated right now, outermost first: a component's Awake may
// instantiate another template, and a template whose fields lead back to itself (a tube's
// segment template that is the tube) would otherwise recurse until the stack runs out.
// The engine runs on one thread.
std::vector<const Prefab*>& Building() {
    static std::vector<const Prefab*> stack;
    return stack;
}

std::string Chain(const std::vector<const Prefab*>& stack, const Prefab& last) {
    std::string s;
    for (const Prefab* p : stack) s += p->assetPath() + " -> ";
    return s + last.assetPath();
}

}  // namespace

GameObject* InstantiateWith(const std::shared_ptr<Prefab>& prefab, Transform* parent,
                            const std::function<void(GameObject&)>& prepare) {
    if (!prefab) {
        // The missing prefab was already reported where it failed to load.
        LogError("Instantiate: the prefab is missing");
        return nullptr;
    }
    auto& building = Building();
    for (const Prefab* open : building) {
        if (open == prefab.get()) {
            LogError(ContentError(prefab->assetPath(), "", "", "is instantiated while it is being built (" +
                                                                  Chain(building, *prefab) + ")")
                         .what());
            return nullptr;
        }
    }
    if (building.size() >= kMaxInstantiateDepth) {
        LogError(ContentError(prefab->assetPath(), "", "",
                              "instantiations are nested more than " + std::to_string(kMaxInstantiateDepth) + " deep (" +
                                  Chain(building, *prefab) + ")")
                     .what());
        return nullptr;
    }
    building.push_back(prefab.get());
    struct Pop {
        std::vector<const Prefab*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{building};

    PrefabBuilder builder(AssetDatabase::Current());
    // Declared after `pop`, so Awake and OnEnable (run when the batch closes) still count as
    // inside this instantiation.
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
    } catch (const nlohmann::json::exception& e) {
        builder.DestroyBuilt();
        LogError(ContentError(prefab->assetPath(), "", "", std::string("JSON error: ") + e.what()).what());
        return nullptr;
    }
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) { return InstantiateWith(prefab, parent, {}); }

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateWith(prefab, parent, [&](GameObject& root) { root.transform()->SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
