#pragma once
// A behaviour attached to a GameObject. The frame calls the hooks a component overrides;
// the rest cost nothing. Hooks: Awake and OnEnable when the object becomes active (Awake
// once), Start before the first frame the component takes part in, FixedUpdate per physics
// step, Update and LateUpdate per frame, OnDisable and OnDestroy on the way out.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/time/Coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;

enum HookBits : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Enabled is the component's own switch; it acts only while its object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return liveEnabled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnMouseDown() {}

    // Serialized fields, named as the code names them.
    virtual void Reflect(FieldVisitor&) {}
    // The registered type name ("TubeMovement"); empty for unregistered types.
    const std::string& typeName() const { return typeName_; }

    // Timed sequences owned by this component; they stop when it is destroyed or its object
    // is deactivated. The first step runs inside StartCoroutine.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Convenience lookups on the same object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    unsigned hookMask() const { return hooks_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    unsigned hooks_ = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool liveEnabled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool inStartQueue_ = false;
    int hookSlot_[3] = {-1, -1, -1};  // positions in the frame's hook lists
};

// Which frame hooks T overrides, so the frame calls only those.
template <typename T>
constexpr unsigned HookMaskOf() {
    unsigned m = 0;
#define TUBULA_HOOK_BIT(Hook, Bit)                                                         \
    if constexpr (requires { &T::Hook; }) {                                                \
        if constexpr (!std::is_same_v<decltype(&T::Hook), void (Component::*)()>) m |= Bit; \
    } else {                                                                               \
        m |= Bit;                                                                          \
    }
    TUBULA_HOOK_BIT(FixedUpdate, kHookFixedUpdate)
    TUBULA_HOOK_BIT(Update, kHookUpdate)
    TUBULA_HOOK_BIT(LateUpdate, kHookLateUpdate)
#undef TUBULA_HOOK_BIT
    return m;
}

}  // namespace engine

// The template lookups above are defined with GameObject, which includes this header first;
// including it last closes the loop on purpose, so every user of Component gets both.
#include "engine/scene/GameObject.h"  // include-cycle-ok: completes the templates above
