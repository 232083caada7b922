#pragma once
// A template of an object tree, as loaded from a JSON file:
//   {"name": "Tube", "layer": 6, "active": true, "tag": "Untagged", "id": "root",
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Tube", "id": "tube", "enabled": true, "_color": "Red"}],
//    "children": [{...}, {"prefab": "prefabs/head.json", "id": "head",
//                         "overrides": {"eyes._speed": 2}, "transform": {...}}]}
// Loaded (and shared) through the AssetDatabase; Instantiate builds the objects.
#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"

namespace engine {

class Prefab : public Asset {
public:
    explicit Prefab(nlohmann::json root) : root_(std::move(root)) {}
    const nlohmann::json& root() const { return root_; }
    // The root object's name in the file ("GameObject" when it has none).
    std::string name() const {
        auto it = root_.is_object() ? root_.find("name") : root_.end();
        return it != root_.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
    }

private:
    nlohmann::json root_;
};

}  // namespace engine
