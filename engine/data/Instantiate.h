#pragma once
// Instantiate builds a prefab's whole tree, assigns every field, then runs Awake and OnEnable
// in tree order before it returns (Start comes with the next frame). Bad content never
// throws into the game: the error line names the file, the object path and the field, no
// object is left behind, and the result is null.
//
// An Awake may instantiate further templates; a template instantiated while it is itself
// being built (a cycle through template fields), or nesting deeper than
// kMaxInstantiateDepth, is refused the same way.
//
//     auto prefab = AssetDatabase::Current().Load<Prefab>("prefabs/tube.json");
//     GameObject* tube = Instantiate(prefab, levelRoot->transform());
//     Tube* t = Instantiate<Tube>(prefab, Vector3{0, 1, 0}, math::Identity, parent);
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/data/Prefab.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Transform;

inline constexpr std::size_t kMaxInstantiateDepth = 16;

// Keeps the prefab root's local pose under parent (a root of the active scene without one).
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
// Places the root at a world position and rotation.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Runs prepare(root) after the fields are assigned and before Awake, for values an owner
// hands the new instance (a level's number).
GameObject* InstantiateWith(const std::shared_ptr<Prefab>& prefab, Transform* parent,
                            const std::function<void(GameObject&)>& prepare);

// The same, returning the root's component of type T (null when the build failed or the
// root has none).
template <typename T>
T* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
template <typename T>
T* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, position, rotation, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
