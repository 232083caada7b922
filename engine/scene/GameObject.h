/*
 * Holds the object tree and the typed component lookups over it. Ownership runs downwards through
 * unique_ptr, while parent_ and scene_ are plain back pointers. Searches test components with
 * dynamic_cast, so asking for a base type also finds derived ones, and they pass over destroyed
 * components.
 */
#pragma once
// A node of the scene: a name, a layer, an active flag, a Transform and components. Owned by
// its scene (roots) or its parent; components are owned by their object.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object under parent, or as a root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Scene* scene() const;

    template <typename T>
    T* AddComponent();
    // Adds an already constructed component (used by the type registry).
    Component* AddComponent(std::unique_ptr<Component> component, unsigned hookMask);

    // Returns the first match in the order components were added, or null. The Transform comes
    // first, as Create adds it before any other.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive child is skipped with
        // everything below it.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        // The object itself is searched before its children, and each child's subtree is finished
        // before the next child.
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        // One vector is passed down the whole recursion, so the results come parent first, in tree
        // order.
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        // Activity is not checked here, so components on inactive ancestors are found too.
        for (const GameObject* go = this; go; go = go->parent_)
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    // These refer to the live vectors: adding or destroying during a walk can invalidate
    // iterators, so callers that run callbacks should go by index.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    // Private, so code outside the friends gets objects from Create, which gives them their
    // Transform and owner.
    GameObject() = default;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    // Not owning; the Transform itself lives in components_.
    Transform* transform_ = nullptr;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Null on roots. scene() climbs these links to the root and reads scene_ there, so scene_
    // stays null on children.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    // Members are destroyed in reverse order, so the children go before this object's own
    // components.
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

namespace engine {
// The hook mask is worked out from the static type T, which is lost once the component is held as
// a Component pointer. The raw pointer is taken before ownership moves away.
template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddComponent(std::move(owned), HookMaskOf<T>());
    return raw;
}
}  // namespace engine

namespace engine {
// Defined here because the bodies need the complete GameObject type. They use gameObject_
// unchecked, so the component must already be attached.
template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const { return gameObject_->GetComponentInChildren<T>(includeInactive); }
template <typename T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
