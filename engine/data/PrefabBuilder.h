#pragma once
// Turns prefab and scene JSON into objects: names, layers, active flags, local poses,
// components with their fields, children and nested prefab instances with overrides. Each
// file is one scope of "#id"s, resolved once all of its objects exist; a nested instance's
// ids are visible to the file around it as "<instance id>/<inner id>".
//
// Call it inside a ConstructionBatch: it only builds, Awake and OnEnable come when the batch
// closes. It throws ContentError at the first mistake; DestroyBuilt() then removes whatever
// it had made so no half-built tree is left in the scene.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFieldReader.h"

namespace engine {

class AssetDatabase;
class GameObject;
class Object;
class Prefab;
class Transform;

class PrefabBuilder {
public:
    // Prefab instances inside prefab instances, counted from the file being built. Children
    // inside one file are bounded by the JSON depth limit (AssetDatabase::kMaxJsonDepth).
    static constexpr std::size_t kMaxPrefabNesting = 16;

    explicit PrefabBuilder(AssetDatabase& assets) : assets_(assets) {}

    GameObject* Build(const Prefab& prefab, Transform* parent);
    // A scene file: an array of root objects sharing one id scope.
    std::vector<GameObject*> BuildRoots(const nlohmann::json& roots, const std::string& file);
    void DestroyBuilt();

private:
    struct Scope {
        std::string file;
        std::unordered_map<std::string, Object*> ids;
        std::vector<JsonFieldReader::PendingReference> references;
    };

    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scope& scope, const std::string& parentPath,
                          const std::string* nameOverride);
    GameObject* BuildInstance(const nlohmann::json& node, Transform* parent, Scope& outer, const std::string& parentPath);
    void BuildComponents(const nlohmann::json& list, GameObject& go, Scope& scope, const std::string& path);
    void ApplyOverrides(const nlohmann::json& overrides, Scope& inner, Scope& outer, const std::string& instancePath);
    void ReadTransform(const nlohmann::json& node, GameObject& go, const Scope& scope, const std::string& path);
    void AddId(Scope& scope, const std::string& id, Object* target, const std::string& path, const std::string& field);
    static void Resolve(Scope& scope);
    JsonFieldReader::Context ContextFor(Scope& scope, const std::string& path);
    static std::string ParentPath(Transform* parent);
    static std::string PathOf(const GameObject& go);

    AssetDatabase& assets_;
    std::vector<std::string> prefabStack_;  // files being built, to catch a prefab inside itself
    Transform* buildParent_ = nullptr;
    std::vector<GameObject*> built_;  // roots made so far, for DestroyBuilt
};

}  // namespace engine
