/*
 * Builds objects and turns changes to their active flag into lifecycle callbacks. Create links a
 * new object into its parent or the active scene, and SetActive and AddComponent then ask the
 * current engine to wake or disable what changed. While a construction batch is open they only
 * record state, and the engine activates the trees when it closes.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto& engine = Engine::Current();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->SetName(name);
    auto transform = std::make_unique<Transform>();
    // Wired by hand instead of through AddComponent: with no hooks and awoken_ already true, the
    // Transform stays out of the callbacks.
    transform->gameObject_ = go;
    transform->hooks_ = 0;
    transform->awoken_ = true;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    // A null or destroyed parent makes the object a root.
    if (parent && parent->IsAlive()) {
        go->parent_ = parent->gameObject();
        go->layer_ = 0;
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        Scene& scene = engine.scenes().GetActiveScene();
        go->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    return go;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (Engine* engine = Engine::TryCurrent()) engine->NoteLayerChange();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (!go->activeSelf_ || !go->IsAlive()) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_ || !IsAlive()) return;
    // Compared before and after, because under an inactive ancestor the flag changes without any
    // callback.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    auto& engine = Engine::Current();
    if (engine.constructing()) return;
    if (was && !now) engine.DeactivateTree(this);
    if (!was && now) engine.ActivateTree(this);
}

Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, unsigned hookMask) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hookMask;
    components_.push_back(std::move(component));
    auto& engine = Engine::Current();
    // On an active object Awake and OnEnable run before this returns.
    if (!engine.constructing() && activeInHierarchy()) engine.ActivateComponent(c);
    return c;
}

}  // namespace engine
